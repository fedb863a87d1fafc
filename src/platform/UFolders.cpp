/*
 * Finds and creates per-user folders through QStandardPaths, makes empty files and reads whole
 * files in the system code page.
 */
#include "platform/UFolders.h"

#include "platform/UExceptions.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>

QString GetAppDataFolder(const QString &name) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = QDir::cleanPath(base + QLatin1Char('/') + name);
    // mkpath also succeeds for a folder that already exists, so only a real failure raises.
    if (!QDir().mkpath(folder))
        throw EError(QStringLiteral("Cannot create \"%1\"").arg(folder));
    // The trailing separator lets callers append a file name directly, as GetExceptionLogFileName
    // does.
    return folder + QLatin1Char('/');
}

QString GetExceptionLogFileName() {
    return GetAppDataFolder(ProgramFolderName) + QStringLiteral("exception.log");
}

QString GetMyDocumentsFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Strips trailing separators but keeps a lone root "/".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString TryCreateFile(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return file.errorString();
    // The file is left holding one CRLF line; a short write reports the file's error text.
    if (file.write("\r\n") != 2)
        return file.errorString();
    file.close();
    return {};
}

QString ReadFileText(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    QStringDecoder decoder(QStringConverter::System);
    return decoder.decode(file.readAll());
}
