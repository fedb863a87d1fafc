// The mailbox between a run's thread and the window's: what the relays post,
// how counts that arrive together collapse, and how the window replays it.
#include "engine/URelayBatchOutputer.h"
#include "engine/URelayProgressMonitor.h"
#include "engine/URunMailbox.h"
#include "support/QStringPrinter.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Progress records the step and start tick it was given, so the test sees what the replay passed
// on to the window's monitor.
class TRecordingMonitor : public TProgressMonitor {
public:
    void SetTotal(qint64 n) override { Calls.append(QStringLiteral("total %1").arg(n)); }
    void Progress(qint64 n) override {
        Calls.append(QStringLiteral("progress %1 step %2 from %3").arg(n).arg(Step).arg(StartTick));
    }
    void Finish(qint64 n) override { Calls.append(QStringLiteral("finish %1").arg(n)); }
    void Reset() override { Calls.append(QStringLiteral("reset")); }
    void ShowError(const QString &text) override { Calls.append(QStringLiteral("error ") + text); }
    // The status text is prefixed with Noun, which shows whether the relay's noun travelled
    // through the mailbox.
    void ShowStatus(const QString &text) override { Calls.append(Noun + QStringLiteral(" status ") + text); }
    QStringList Calls;
};

// Each batch call is recorded as one text, in the order the replay makes it.
class TRecordingBatch : public TBatchOutputer {
public:
    void SetSource(const QString &name) override { Calls.append(QStringLiteral("source ") + name); }
    void SetState(const QString &state) override { Calls.append(QStringLiteral("state ") + state); }
    void SetCount(int n) override { Calls.append(QStringLiteral("count %1").arg(n)); }
    void SetDest(const QString &name) override { Calls.append(QStringLiteral("dest ") + name); }
    void Start() override { Calls.append(QStringLiteral("start")); }
    void SetItemCount(int n) override { Calls.append(QStringLiteral("items %1").arg(n)); }
    void ShowTotal(qint64 n) override { Calls.append(QStringLiteral("total %1").arg(n)); }
    void ShowMessage(const QString &text) override { Calls.append(text); }
    QStringList Calls;
};

} // namespace

// Notify is called only for the first post into an empty mailbox, so one call covers every later
// post until Take. Progress counts posted together collapse to the latest one that passed the
// step.
TEST(RunMailbox, CountsThatArriveTogetherAreShownOnceAndTheWindowIsToldOnce) {
    TRunMailbox mailbox;
    int told = 0;
    mailbox.SetNotify([&told] { ++told; });
    TRelayProgressMonitor relay(mailbox);
    relay.StartTick = 1000;
    relay.SetStep(3);
    relay.SetTotal(12);
    for (int n = 1; n <= 10; ++n)
        relay.Progress(n); // 3, 6 and 9 pass the step; 9 replaces the others
    mailbox.PostLine(QStringLiteral("first"));
    mailbox.PostLine(QStringLiteral("second"));
    relay.Progress(12);
    relay.Finish(12);
    EXPECT_EQ(told, 1);

    TRecordingMonitor monitor;
    QStringList lines;
    TRunMailbox::TDisplay display;
    display.Monitor = &monitor;
    display.AddLines = [&lines](const QString &text) { lines.append(text); };
    // Replay hands the taken contents to the display's monitor and its AddLines callback. Lines
    // posted in a row arrive joined by a newline in a single call.
    TRunMailbox::Replay(mailbox.Take(), display);

    EXPECT_EQ(monitor.Calls,
              (QStringList{QStringLiteral("total 12"), QStringLiteral("progress 9 step 1 from 1000"),
                           QStringLiteral("progress 12 step 1 from 1000"), QStringLiteral("finish 12")}));
    EXPECT_EQ(lines, QStringList{QStringLiteral("first\nsecond")});
    EXPECT_TRUE(mailbox.Empty());
    relay.ShowStatus(QStringLiteral("again"));
    // Once the box has been taken, it counts as empty again, so the next post notifies once more.
    EXPECT_EQ(told, 2); // told again once the box was taken
}

// Batch calls and monitor status keep their order across the mailbox, and the relay's Noun arrives
// with the status.
TEST(RunMailbox, PerItemCallsAndTheMonitorsNounReachTheWindowInOrder) {
    TRunMailbox mailbox;
    TRelayBatchOutputer batch(mailbox);
    TRelayProgressMonitor relay(mailbox);
    relay.Noun = QStringLiteral("tables");
    batch.Start();
    batch.SetItemCount(2);
    batch.SetSource(QStringLiteral("T1"));
    batch.SetState(QStringLiteral("Partly"));
    batch.SetCount(7);
    batch.SetDest(QStringLiteral("c1"));
    relay.ShowStatus(QStringLiteral("half"));
    batch.ShowTotal(7);

    TRecordingMonitor monitor;
    TRecordingBatch table;
    TRunMailbox::TDisplay display;
    display.Monitor = &monitor;
    display.Batch = &table;
    TRunMailbox::Replay(mailbox.Take(), display);

    EXPECT_EQ(table.Calls,
              (QStringList{QStringLiteral("start"), QStringLiteral("items 2"), QStringLiteral("source T1"),
                           QStringLiteral("state Partly"), QStringLiteral("count 7"),
                           QStringLiteral("dest c1"), QStringLiteral("total 7")}));
    EXPECT_EQ(monitor.Calls, QStringList{QStringLiteral("tables status half")});
}
