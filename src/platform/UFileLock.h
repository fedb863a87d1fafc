#pragma once

#include "platform/UFileHandle.h"

#include <QString>

// A lock between processes on one file name: while an object holds it, no
// other process of this program takes the same name. The lock is a file
// beside the locked one (a dot, the name, ".lock") that holds the process id
// of its holder, locked with flock(2) so that a holder that dies without
// cleaning up releases it at once. The lock file is removed again on release.
class TFileLock {
public:
    // Takes the lock on fileName when no other process holds it. When one
    // does, HeldElsewhere() is true and HolderPid() names it (0 when unknown);
    // when the lock file cannot be made at all (a folder that cannot be
    // written), both are false and Problem() says why.
    explicit TFileLock(const QString &fileName);
    ~TFileLock();
    TFileLock(const TFileLock &) = delete;
    TFileLock &operator=(const TFileLock &) = delete;

    bool Held() const { return FHandle.Valid(); }
    bool HeldElsewhere() const { return FHeldElsewhere; }
    qint64 HolderPid() const { return FHolderPid; }
    const QString &Problem() const { return FProblem; }
    const QString &LockFileName() const { return FLockFileName; }

    static QString LockFileNameOf(const QString &fileName);

private:
    void TryOnce();

    QString FLockFileName;
    TFileHandle FHandle;
    bool FHeldElsewhere = false;
    qint64 FHolderPid = 0;
    QString FProblem;
};
