/*
 * Turns each table call of a worker's run into one event in the run's mailbox, with a count in
 * Number or a name or text in Text. The window's thread later replays each event on its own table
 * through TRunMailbox::Replay.
 */
#include "engine/URelayBatchOutputer.h"

#include "engine/URunMailbox.h"

using TKind = TRunMailbox::TEvent::TKind;

// The mailbox takes its lock only inside its Post. Table kinds are never merged there, so every
// call here is kept as its own event.
void TRelayBatchOutputer::Post(TKind kind, qint64 number, const QString &text) {
    TRunMailbox::TEvent event;
    event.Kind = kind;
    event.Number = number;
    event.Text = text;
    FMailbox.Post(std::move(event));
}

void TRelayBatchOutputer::SetSource(const QString &name) {
    Post(TKind::BatchSource, 0, name);
}

void TRelayBatchOutputer::SetState(const QString &state) {
    Post(TKind::BatchState, 0, state);
}

void TRelayBatchOutputer::SetCount(int n) {
    Post(TKind::BatchCount, n);
}

void TRelayBatchOutputer::SetDest(const QString &name) {
    Post(TKind::BatchDest, 0, name);
}

void TRelayBatchOutputer::Start() {
    Post(TKind::BatchStart, 0);
}

void TRelayBatchOutputer::SetItemCount(int n) {
    Post(TKind::BatchItemCount, n);
}

void TRelayBatchOutputer::ShowTotal(qint64 n) {
    Post(TKind::BatchTotal, n);
}

void TRelayBatchOutputer::ShowMessage(const QString &text) {
    Post(TKind::BatchMessage, 0, text);
}
