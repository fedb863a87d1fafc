/*
 * Checks the per-user folder helpers. The data folder lies under the home folder, ends in a slash
 * and is created on demand, and a plain file standing in its way raises an error that names the
 * folder. The documents folder has no trailing slash. Truncating a file and reading a missing one
 * either report a reason or throw.
 */
#include "platform/UExceptions.h"
#include "platform/UFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(FoldersTest, AppDataFolderIsCreatedUnderTheUsersDataFolder) {
    const QString folder = GetAppDataFolder(QStringLiteral("Tallowmere"));
    // Callers append file names directly, as in folder + "exception.log", which only works with
    // the trailing slash.
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(folder.startsWith(QDir::homePath()));
    EXPECT_TRUE(QDir(folder).exists());
    // One folder for all the program's files, whatever the program file is called.
    EXPECT_EQ(GetExceptionLogFileName(), folder + QStringLiteral("exception.log"));
}

TEST(FoldersTest, AppDataFolderThatCannotBeMadeIsReportedByName) {
    // A file where the folder should go.
    const QString blocker = GetAppDataFolder(QStringLiteral("Blocked"));
    // Clears any folder left by an earlier run; chopped(1) below drops the slash so the file takes
    // the folder's own name.
    QDir(blocker).removeRecursively();
    QFile file(blocker.chopped(1));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    try {
        GetAppDataFolder(QStringLiteral("Blocked/inner"));
        FAIL() << "no exception";
    } catch (const EError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot create \""))) << e.what();
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("Blocked/inner\""))) << e.what();
    }
}

TEST(FoldersTest, DocumentsFolderHasNoTrailingSeparator) {
    const QString documents = GetMyDocumentsFolder();
    EXPECT_FALSE(documents.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(documents.startsWith(QDir::homePath()));
}

TEST(FoldersTest, TryCreateFileLeavesOneEmptyLineOrTellsWhy) {
    const QString name = QDir::home().filePath(QStringLiteral("probe.csv"));
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old rows\r\n");
    }
    // An empty result means success, and the old rows are replaced by a single CRLF line end.
    EXPECT_TRUE(TryCreateFile(name).isEmpty());
    EXPECT_EQ(ReadFileText(name), QStringLiteral("\r\n"));
    // A missing parent folder gives a non-empty reason rather than an exception.
    EXPECT_FALSE(TryCreateFile(QDir::home().filePath(QStringLiteral("no/folder/x.csv"))).isEmpty());
    EXPECT_THROW(ReadFileText(QDir::home().filePath(QStringLiteral("absent.txt"))), EInOutError);
}

} // namespace
