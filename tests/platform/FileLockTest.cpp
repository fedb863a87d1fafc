#include "platform/UFileLock.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(FileLock, OneHolderAtATimeNamedByItsProcessIdAndNoLockFileLeftBehind) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("orders_bad.csv"));
    const QString lockFile = TFileLock::LockFileNameOf(file);
    {
        const TFileLock first(file);
        ASSERT_TRUE(first.Held()) << first.Problem().toStdString();
        const TFileLock second(file);
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_EQ(second.HolderPid(), ::getpid());
        const TFileLock otherFile(dir.filePath(QStringLiteral("items_bad.csv")));
        EXPECT_TRUE(otherFile.Held());
        EXPECT_TRUE(QFile::exists(lockFile));
    }
    EXPECT_FALSE(QFile::exists(lockFile));
    const TFileLock again(file);
    EXPECT_TRUE(again.Held());
}

TEST(FileLock, AHolderThatDiesWithoutCleaningUpFreesTheLock) {
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (flock.isEmpty())
        GTEST_SKIP() << "no flock(1) on this machine";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("orders_bad.csv"));
    QProcess holder;
    // -o: the lock stays with flock itself, not with the command it waits for.
    holder.start(flock, {QStringLiteral("-o"), TFileLock::LockFileNameOf(file), QStringLiteral("sleep"),
                         QStringLiteral("20")});
    ASSERT_TRUE(holder.waitForStarted());
    bool heldElsewhere = false;
    for (int i = 0; i < 100 && !heldElsewhere; ++i) {
        heldElsewhere = TFileLock(file).HeldElsewhere();
        if (!heldElsewhere)
            QThread::msleep(50);
    }
    ASSERT_TRUE(heldElsewhere);
    holder.kill();
    holder.waitForFinished();
    const TFileLock lock(file);
    EXPECT_TRUE(lock.Held()) << lock.Problem().toStdString();
}

TEST(FileLock, AFolderThatCannotBeWrittenSaysWhy) {
    const TFileLock lock(QStringLiteral("/proc/no-such-folder/orders_bad.csv"));
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.HeldElsewhere());
    EXPECT_FALSE(lock.Problem().isEmpty());
}

} // namespace
