#pragma once

#include "engine/UProgressMonitor.h"

#include "engine/URunMailbox.h"

// The progress monitor of a run on a worker thread: every call goes to the
// run's mailbox, to be shown on the window's monitor by the window's thread.
// Counts between two refresh steps are left out here, as a monitor on screen
// would skip them.
class TRelayProgressMonitor : public TProgressMonitor {
public:
    explicit TRelayProgressMonitor(TRunMailbox &mailbox) : FMailbox(mailbox) {}

    void SetTotal(qint64 n) override;
    void Progress(qint64 n) override;
    void Finish(qint64 n) override;
    void Reset() override;
    void ShowError(const QString &text) override;
    void ShowStatus(const QString &text) override;

private:
    void Post(TRunMailbox::TEvent::TKind kind, qint64 number, const QString &text = QString());

    TRunMailbox &FMailbox;
};
