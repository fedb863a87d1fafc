/*
 * Posts every monitor call of a worker's run as a mailbox event. Each event also carries the
 * StartTick and Noun of that moment, because the window's monitor copies both from the event
 * before running the call.
 */
#include "engine/URelayProgressMonitor.h"

#include "engine/URunMailbox.h"

using TKind = TRunMailbox::TEvent::TKind;

void TRelayProgressMonitor::Post(TKind kind, qint64 number, const QString &text) {
    TRunMailbox::TEvent event;
    event.Kind = kind;
    event.Number = number;
    event.Text = text;
    event.StartTick = StartTick;
    event.Noun = Noun;
    FMailbox.Post(std::move(event));
}

void TRelayProgressMonitor::SetTotal(qint64 n) {
    Post(TKind::MonitorTotal, n);
}

void TRelayProgressMonitor::Progress(qint64 n) {
    // SetStep never stores 0, so with Step 100 only 100, 200 and so on are posted.
    if (n % Step != 0)
        return;
    Post(TKind::MonitorProgress, n);
}

// Finish is posted whatever its count, so the last count shows even when it falls between steps.
void TRelayProgressMonitor::Finish(qint64 n) {
    Post(TKind::MonitorFinish, n);
}

void TRelayProgressMonitor::Reset() {
    Post(TKind::MonitorReset, 0);
}

void TRelayProgressMonitor::ShowError(const QString &text) {
    Post(TKind::MonitorError, 0, text);
}

void TRelayProgressMonitor::ShowStatus(const QString &text) {
    Post(TKind::MonitorStatus, 0, text);
}
