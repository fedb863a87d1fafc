#pragma once

#include <QString>

// The per-user application-data folder plus name, created on demand, ending
// with a separator. Raises "Cannot create \"<folder>\"" when it cannot be made.
QString GetAppDataFolder(const QString &name);

// The one folder of the program's own files under the per-user data folder:
// config.ini, exception.log, known_hosts, recent sessions, default logs.
inline const QString ProgramFolderName = QStringLiteral("Tallowmere");

// GetAppDataFolder(ProgramFolderName) + "exception.log".
QString GetExceptionLogFileName();

// The user's documents folder, without a trailing separator.
QString GetMyDocumentsFolder();

// Creates fileName, or empties it, leaving one empty line. Returns the empty
// text on success and the reason on failure.
QString TryCreateFile(const QString &fileName);

// The whole text of a file in the system code page; raises EInOutError when unreadable.
QString ReadFileText(const QString &fileName);
