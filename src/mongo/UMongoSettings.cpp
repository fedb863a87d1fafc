/*
 * Reads bounded integers from the [MongoDB] section of config.ini in the application's data
 * folder, opening the file anew on each call. A missing file, or a stored value outside
 * least..most, gives the default; e.g. InsertWorkers = 40 is above 16 and gives 1.
 */
#include "mongo/UMongoSettings.h"

#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"

#include <QFileInfo>
#include <QString>

namespace {

int ReadMongoKey(const QString &key, int defaultValue, int least, int most) {
    const QString fileName = GetAppDataFolder(QStringLiteral("Tallowmere")) + QStringLiteral("config.ini");
    if (!QFileInfo::exists(fileName))
        return defaultValue;
    const int value = TMyIniFile(fileName).ReadInteger(QStringLiteral("MongoDB"), key, defaultValue);
    return value < least || value > most ? defaultValue : value;
}

} // namespace

int TMongoSettings::SocketTimeoutMs() {
    return ReadMongoKey(QStringLiteral("SocketTimeoutMS"), DefaultSocketTimeoutMs, 0, 0x7fffffff);
}

int TMongoSettings::InsertWorkers() {
    return ReadMongoKey(QStringLiteral("InsertWorkers"), DefaultInsertWorkers, 0, MaxInsertWorkers);
}
