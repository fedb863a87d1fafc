#include "support/TestEnv.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdlib>

namespace testenv {

QString HomePattern() {
    return QDir::tempPath() + QStringLiteral("/tallowmere-test-home-XXXXXX");
}

bool IsolateHome(const QTemporaryDir &home) {
    if (!home.isValid())
        return false;
    const QByteArray path = home.path().toLocal8Bit();
    setenv("HOME", path.constData(), 1);
    setenv("XDG_CONFIG_HOME", (path + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (path + "/.local/share").constData(), 1);
    setenv("XDG_CACHE_HOME", (path + "/.cache").constData(), 1);
    setenv("XDG_DOCUMENTS_DIR", (path + "/Documents").constData(), 1);
    return QDir(home.path()).mkpath(QStringLiteral("Documents"));
}

QString HomeFolder() {
    return qEnvironmentVariable("HOME");
}

QString Env(const char *name) {
    return qEnvironmentVariable(name);
}

bool ServicesRequired() {
    return qEnvironmentVariable("TALLOWMERE_REQUIRE_SERVICES") == QLatin1String("1");
}

QString FixturesFolder() {
    return QStringLiteral(TALLOWMERE_SOURCE_DIR "/tests/fixtures");
}

} // namespace testenv
