#pragma once

#include "engine/UBatchOutputer.h"

#include "engine/URunMailbox.h"

// The per-item table of a run on a worker thread: every call goes to the
// run's mailbox, to be shown in the window's table by the window's thread.
class TRelayBatchOutputer : public TBatchOutputer {
public:
    explicit TRelayBatchOutputer(TRunMailbox &mailbox) : FMailbox(mailbox) {}

    void SetSource(const QString &name) override;
    void SetState(const QString &state) override;
    void SetCount(int n) override;
    void SetDest(const QString &name) override;
    void Start() override;
    void SetItemCount(int n) override;
    void ShowTotal(qint64 n) override;
    void ShowMessage(const QString &text) override;

private:
    void Post(TRunMailbox::TEvent::TKind kind, qint64 number, const QString &text = QString());

    TRunMailbox &FMailbox;
};
