#include "support/TestEnv.h"

#include <QDir>
#include <QtGlobal>

namespace testenv {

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
