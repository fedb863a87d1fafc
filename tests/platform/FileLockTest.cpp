/*
 * Tests a per-file lock that is kept in a separate lock file. Within one process a second lock on
 * the same file is refused and names this process as the holder, while a lock on another file is
 * unaffected. The lock file is gone once its holder is destroyed. A lock held through flock(1) by
 * a killed child no longer blocks, and a folder that cannot be written gives a problem text
 * instead of a holder.
 */
#include "platform/UFileLock.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(FileLock, OneHolderAtATimeNamedByItsProcessIdAndNoLockFileLeftBehind) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("orders_bad.csv"));
    // The lock file name is derived from the locked file, so the test can check that it exists
    // without knowing the naming rule.
    const QString lockFile = TFileLock::LockFileNameOf(file);
    {
        const TFileLock first(file);
        ASSERT_TRUE(first.Held()) << first.Problem().toStdString();
        // The same process asking again for the same file is refused, and the holder it reports is
        // this process.
        const TFileLock second(file);
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_EQ(second.HolderPid(), ::getpid());
        const TFileLock otherFile(dir.filePath(QStringLiteral("items_bad.csv")));
        EXPECT_TRUE(otherFile.Held());
        EXPECT_TRUE(QFile::exists(lockFile));
    }
    // With both locks on the file destroyed, the lock file is removed and a new lock on the same
    // file succeeds.
    EXPECT_FALSE(QFile::exists(lockFile));
    const TFileLock again(file);
    EXPECT_TRUE(again.Held());
}

TEST(FileLock, AHolderThatDiesWithoutCleaningUpFreesTheLock) {
    if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
        GTEST_SKIP() << "no flock(1) on this machine";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("orders_bad.csv"));
    // A shell that locks the lock file, says so, and becomes a sleep that
    // holds it: a holder that is killed without a word.
    QProcess holder;
    // The lock file path is passed as $1 so the shell never parses it. exec sleep replaces the
    // shell, so killing the process drops the flock without any cleanup.
    holder.start(QStringLiteral("sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("exec 9>>\"$1\" && flock 9 && echo locked && exec sleep 20"),
                  QStringLiteral("sh"), TFileLock::LockFileNameOf(file)});
    ASSERT_TRUE(holder.waitForStarted());
    // Waiting for "locked" means the check below runs only once the child really holds the lock.
    while (!holder.readAllStandardOutput().contains("locked"))
        ASSERT_TRUE(holder.waitForReadyRead(10000));
    EXPECT_TRUE(TFileLock(file).HeldElsewhere());
    // The kill gives the child no chance to remove its lock file, so only the kernel's release of
    // the flock can free the lock.
    holder.kill();
    holder.waitForFinished();
    const TFileLock lock(file);
    EXPECT_TRUE(lock.Held()) << lock.Problem().toStdString();
}

TEST(FileLock, AFolderThatCannotBeWrittenSaysWhy) {
    // No folder can be created under /proc, so no lock file can be made there and nobody is named
    // as holder.
    const TFileLock lock(QStringLiteral("/proc/no-such-folder/orders_bad.csv"));
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.HeldElsewhere());
    EXPECT_FALSE(lock.Problem().isEmpty());
}

} // namespace
