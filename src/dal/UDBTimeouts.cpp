/*
 * Builds a kind's database timeouts by starting from the struct's defaults and overriding each one
 * from the matching key of config.ini in the application data folder. A missing file, a missing
 * key or a negative value leaves the default in place.
 */
#include "dal/UDBTimeouts.h"

#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"

#include <QFileInfo>

namespace {

// A negative setting counts as unset, so "LoginTimeout=-5" gives back def, while 0 passes through
// as "no limit".
int ReadSeconds(const TMyIniFile &ini, const QString &section, const QString &key, int def) {
    const int value = ini.ReadInteger(section, key, def);
    return value < 0 ? def : value;
}

} // namespace

TDBTimeouts TDBTimeouts::ForKind(const QString &kind) {
    TDBTimeouts timeouts;
    const QString fileName = GetAppDataFolder(QStringLiteral("Tallowmere")) + QStringLiteral("config.ini");
    if (!QFileInfo::exists(fileName))
        return timeouts;
    const TMyIniFile ini(fileName);
    timeouts.LoginSeconds = ReadSeconds(ini, kind, QStringLiteral("LoginTimeout"), timeouts.LoginSeconds);
    timeouts.QuerySeconds = ReadSeconds(ini, kind, QStringLiteral("QueryTimeout"), timeouts.QuerySeconds);
    timeouts.ConnectionSeconds =
        ReadSeconds(ini, kind, QStringLiteral("ConnectionTimeout"), timeouts.ConnectionSeconds);
    return timeouts;
}
