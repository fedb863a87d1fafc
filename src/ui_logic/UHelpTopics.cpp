/*
 * Builds the ordered list of help folders and resolves a topic to the first existing "<topic>.md"
 * among them. MissingText names every folder searched.
 */
#include "ui_logic/UHelpTopics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList THelpTopics::Folders() {
    QStringList folders;
    const QString chosen = qEnvironmentVariable("TALLOWMERE_HELP_DIR");
    if (!chosen.isEmpty())
        folders.append(chosen);
    const QString programFolder = QCoreApplication::applicationDirPath();
    folders.append(programFolder + QStringLiteral("/help"));
    // cleanPath removes the "..", so "/opt/app/bin/../share/tallowmere/help" becomes
    // "/opt/app/share/tallowmere/help".
    folders.append(QDir::cleanPath(programFolder + QStringLiteral("/../share/tallowmere/help")));
    return folders;
}

QString THelpTopics::PageFile(const QString &topic) {
    for (const QString &folder : Folders()) {
        // For example, topic "logon" in folder "/x/help" gives "/x/help/logon.md". isFile skips a
        // directory that has that name.
        const QString file = folder + QLatin1Char('/') + topic + QStringLiteral(".md");
        if (QFileInfo(file).isFile())
            return QFileInfo(file).absoluteFilePath();
    }
    return {};
}

QString THelpTopics::MissingText(const QString &topic) {
    // Lists every searched folder, including folders that do not exist.
    return QStringLiteral("The help page \"%1\" is not installed; looked in %2.")
        .arg(topic, Folders().join(QStringLiteral(", ")));
}
