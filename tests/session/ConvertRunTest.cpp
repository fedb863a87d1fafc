// A conversion run on its own thread over tables and collections in memory:
// the window's thread stays free while a row is held up, Stop ends the item
// "Partly" with the rows that landed, the display receives what the run
// shows, and actions that need the connections wait for a run to stop.
#include "support/MemoryAccess.h"
#include "support/RunLatch.h"

#include "engine/UConvertStatus.h"
#include "engine/UGridDataConverter.h"
#include "engine/ULogConvertOutputer.h"
#include "engine/UProgressConvertOutputer.h"
#include "engine/UProgressMonitor.h"
#include "platform/UExceptions.h"
#include "platform/UInFlightCall.h"
#include "session/UBrackenlySessionObjectFactory.h"
#include "session/UConvertRun.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionExecutor.h"
#include "session/URunStopper.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <atomic>

using namespace memaccess;

namespace {

// Keeps every line instead of writing a log file.
class TLinesOutputer : public TLogConvertOutputer {
public:
    // Each line the run writes is appended in order, so a test can check the first, the last or
    // any line once the run has been waited for or has reported Finished.
    void WriteLine(const QString &text) override { Lines.append(text); }
    QStringList Lines;
};

// What a window's monitor was told, in order.
class TRecordingMonitor : public TProgressMonitor {
public:
    // Every call is kept as text with its argument, so order and values can be checked with plain
    // string compares, such as "finish 5000" or a leading "status Converting...".
    void SetTotal(qint64 n) override { Calls.append(QStringLiteral("total %1").arg(n)); }
    // Progress calls are also counted on their own, so the refresh bound in the display test needs
    // no parsing of Calls.
    void Progress(qint64 n) override {
        Calls.append(QStringLiteral("progress %1").arg(n));
        ++Progresses;
    }
    void Finish(qint64 n) override { Calls.append(QStringLiteral("finish %1").arg(n)); }
    void Reset() override { Calls.append(QStringLiteral("reset")); }
    void ShowError(const QString &text) override { Calls.append(QStringLiteral("error ") + text); }
    void ShowStatus(const QString &text) override { Calls.append(QStringLiteral("status ") + text); }
    QStringList Calls;
    int Progresses = 0;
};

// Two columns let the hold at column 1 of HeldRow fall after that row's first value has already
// been read, in the middle of the row.
const QStringList Columns = {QStringLiteral("A"), QStringLiteral("B")};
constexpr int Rows = 200;
// The stop test expects HeldRow - 1 = 49 documents: the rows before the held one land, and the
// held row itself never does.
constexpr int HeldRow = 50;
// Every qWaitFor is bounded by 30 seconds, so a run that hangs fails its test instead of blocking
// the suite.
constexpr int WaitMs = 30000;

class ConvertRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory is made the global instance before NewTableSession uses it; TearDown resets
        // it to nullptr so no later test reaches this fixture's Factory after it is destroyed.
        TConvertSessionObjectFactory::SetInstance(&Factory);
        Access.Db.Tables[QStringLiteral("T1")] = MakeTable(Columns, Rows);
        Session = NewTableSession(Factory, QStringLiteral("T1"), QStringLiteral("people"), Columns);
    }
    void TearDown() override {
        // The latch is opened before anything else in TearDown, so a reader still held on HeldRow
        // is not left blocked on it.
        Latch.Open();
        TConvertSessionObjectFactory::SetInstance(nullptr);
    }

    // The run stops in the middle of row HeldRow (its second column) until
    // the latch opens; a read cancelled by a stop ends as a driver's would.
    void HoldMidRow() {
        // OnValue is called for each value read; every value except column 1 of row HeldRow passes
        // straight through.
        Access.Db.OnValue = [this](qint64 row, int column) {
            if (row != HeldRow || column != 1)
                return;
            // While call is alive, a stop of the run invokes this lambda, and Latch.Open(true)
            // releases the held read as a cancel.
            const TInFlightCall call([this] { Latch.Open(true); });
            // Hold blocks until the latch opens; a cancel makes the read throw ECallStopped as a
            // driver would, while a plain Open() lets the value be read and the run go on to all
            // 200 rows.
            if (Latch.Hold())
                throw ECallStopped(QStringLiteral("Operation canceled"));
        };
    }
    // value() yields an empty collection when "people" does not exist yet, so the count is 0
    // before anything lands.
    qsizetype Documents() const { return Access.Mongo.Collections.value(QStringLiteral("people")).size(); }

    TMemoryAccessScope Access;
    TBrackenlySessionObjectFactory Factory;
    std::unique_ptr<TConvertSession> Session;
    TLinesOutputer Outputer;
    // The latch is shared between the hook on the run's thread and the test on the window's
    // thread.
    TRunLatch Latch;
};

} // namespace

TEST_F(ConvertRun, AnEventForTheWindowsThreadIsHandledWhileAReaderIsHeldMidRow) {
    HoldMidRow();
    TConvertRun run(*Session);
    run.SetOutputer(&Outputer);
    run.Start();
    // Reached becomes true once the run's thread is inside Hold, so the steps below happen while
    // row 50 is held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Latch.Reached(); }, WaitMs));

    bool handledWhileHeld = false;
    // A zero-delay single shot is queued to the window's event loop and runs only while qWaitFor
    // processes events; it records whether the latch was still closed then, which proves the
    // window's thread was not blocked by the run.
    QTimer::singleShot(0, qApp, [&] { handledWhileHeld = !Latch.IsOpen(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return handledWhileHeld; }, WaitMs));
    EXPECT_TRUE(run.Running());

    Latch.Open();
    // With the latch opened normally, Wait returns true once the run has ended, and all rows have
    // landed.
    EXPECT_TRUE(run.Wait());
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(Documents(), Rows);
    EXPECT_EQ(Outputer.Lines.last(), QStringLiteral("End Convert"));
}

TEST_F(ConvertRun, StopWhileTheReaderIsHeldEndsTheItemPartlyWithTheRowsThatLanded) {
    HoldMidRow();
    TConvertRun run(*Session);
    run.SetOutputer(&Outputer);
    bool finished = false;
    // The wait below needs completed to be true, so Finished reports true even for a run that was
    // stopped.
    QObject::connect(&run, &TConvertRun::Finished, [&](bool completed) { finished = completed; });
    run.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Latch.Reached(); }, WaitMs));

    run.Stop(); // the cancel opens the latch: the held read fails as cancelled
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, WaitMs));

    const TConvertSessionExecutor &executor = run.Executor();
    const TConvertStatus &status = executor.Converter().Status();
    // Only the rows read before the held one land: HeldRow - 1 = 49 documents, all counted as
    // succeeded and as the executor's total.
    EXPECT_EQ(Documents(), HeldRow - 1);
    EXPECT_EQ(status.SucceededCount, Documents());
    EXPECT_EQ(executor.TotalRecords(), Documents());
    EXPECT_EQ(status.ErrorCount, 0); // the cancelled row is no failed row
    // A stopped item counts as partly done, not as failed.
    EXPECT_EQ(executor.PartlyItemCount(), 1);
    EXPECT_EQ(executor.FailedItemCount(), 0);
    EXPECT_TRUE(executor.StoppedOnRequest());
    EXPECT_TRUE(Outputer.Lines.contains(QStringLiteral("Stopped")));
    EXPECT_TRUE(Outputer.Lines.contains(QStringLiteral("Total Convert Records: %1").arg(HeldRow - 1)))
        << Outputer.Lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ConvertRun, TheDisplayGetsTheLinesAndTheLastCountOnTheWindowsThread) {
    // 5000 rows produce many progress counts, enough for the bound on refreshes checked below to
    // mean something.
    Access.Db.Tables[QStringLiteral("T1")] = MakeTable(Columns, 5000);
    TRecordingMonitor monitor;
    QStringList lines;
    TRunMailbox::TDisplay display;
    display.Monitor = &monitor;
    const Qt::HANDLE windowThread = QThread::currentThreadId();
    bool elsewhere = false;
    display.AddLines = [&](const QString &text) {
        // Once one call arrives off the window's thread, elsewhere stays true for the rest of the
        // run.
        elsewhere = elsewhere || QThread::currentThreadId() != windowThread;
        lines.append(text.split(QLatin1Char('\n')));
    };
    TConvertRun run(*Session);
    run.ShowIn(display, QString(), false);
    // The status is shown before Start, so it must be the first call the monitor records.
    run.WindowOutputer().Monitor().ShowStatus(QStringLiteral("Converting..."));
    bool finished = false;
    QObject::connect(&run, &TConvertRun::Finished, [&](bool completed) { finished = completed; });
    run.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, WaitMs));

    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(monitor.Calls.first(), QStringLiteral("status Converting..."));
    EXPECT_TRUE(monitor.Calls.contains(QStringLiteral("finish 5000")))
        << monitor.Calls.join(QStringLiteral(", ")).toStdString();
    // Counts that arrive together are shown once: never more than the
    // monitor's own refresh steps.
    EXPECT_LE(monitor.Progresses, 101);
    EXPECT_EQ(lines.first(), QStringLiteral("Start Convert"));
    EXPECT_EQ(lines.last(), QStringLiteral("End Convert"));
    EXPECT_EQ(Documents(), 5000);
}

TEST_F(ConvertRun, AnActionThatNeedsTheConnectionsWaitsUntilTheRunHasStopped) {
    int asked = 0;
    // The comma operator counts the question and then answers no.
    const auto refuse = [&](const QString &) { return ++asked, false; };
    const auto agree = [&](const QString &question) {
        EXPECT_EQ(question, QStringLiteral("A conversion is running. Stop it and log off?"));
        return ++asked, true;
    };
    QObject context;
    bool done = false;
    // With no run active, the action runs at once and nothing is asked.
    EXPECT_EQ(TRunStopper::StopThen(QStringLiteral("log off"), refuse, &context, [&] { done = true; }),
              TRunStopper::TOutcome::Now);
    EXPECT_TRUE(done);
    EXPECT_EQ(asked, 0);

    HoldMidRow();
    TConvertRun run(*Session);
    run.SetOutputer(&Outputer);
    run.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Latch.Reached(); }, WaitMs));
    done = false;
    // Refused leaves the action undone and the run going, with its reader still held.
    EXPECT_EQ(TRunStopper::StopThen(QStringLiteral("log off"), refuse, &context, [&] { done = true; }),
              TRunStopper::TOutcome::Refused);
    EXPECT_TRUE(run.Running());
    EXPECT_FALSE(Latch.IsOpen());

    bool runEndedFirst = false;
    // After agreeing, the stopper stops the run and defers the action; runEndedFirst records that
    // the run had already stopped when the action ran.
    EXPECT_EQ(TRunStopper::StopThen(QStringLiteral("log off"), agree, &context,
                                    [&] {
                                        runEndedFirst = !run.Running();
                                        done = true;
                                    }),
              TRunStopper::TOutcome::Deferred);
    EXPECT_FALSE(done);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, WaitMs));
    EXPECT_TRUE(runEndedFirst);
    // Two questions: the refused one and the agreed one, none for the call made while no run was
    // active.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(TConvertRun::Active().isEmpty());
}
