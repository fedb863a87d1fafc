#include "platform/UFileLock.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 PidIn(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    return n > 0 ? QByteArray(text, int(n)).trimmed().toLongLong() : 0;
}

// The holder may remove the file between our open and our lock; a lock on a
// name that no longer leads to the locked file protects nothing.
bool StillNamed(int fd, const QString &fileName) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(QFile::encodeName(fileName).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

QString TFileLock::LockFileNameOf(const QString &fileName) {
    const QFileInfo info(fileName);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
}

TFileLock::TFileLock(const QString &fileName) : FLockFileName(LockFileNameOf(fileName)) {
    // A few rounds only: each lost round means another process removed the
    // file it held, so the name was free a moment ago.
    for (int round = 0; round < 5 && !Held() && !FHeldElsewhere && FProblem.isEmpty(); ++round)
        TryOnce();
}

void TFileLock::TryOnce() {
    const QByteArray path = QFile::encodeName(FLockFileName);
    TFileHandle handle(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!handle.Valid()) {
        FProblem = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    if (::flock(handle.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            FProblem = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        // A holder that has not written its id yet is still a holder.
        FHeldElsewhere = true;
        FHolderPid = PidIn(handle.Get());
        return;
    }
    if (!StillNamed(handle.Get(), FLockFileName))
        return;
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(handle.Get(), 0) != 0 ||
        ::pwrite(handle.Get(), pid.constData(), size_t(pid.size()), 0) < 0) {
        FProblem = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    FHandle = std::move(handle);
}

TFileLock::~TFileLock() {
    // Removed while still locked: a process waiting on the old file finds it
    // gone from its name and tries again.
    if (Held())
        ::unlink(QFile::encodeName(FLockFileName).constData());
}
