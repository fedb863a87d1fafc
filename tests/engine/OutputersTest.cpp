/*
 * Exercises the two convert outputers and the helpers they rely on. FixedClocks pins the log time
 * stamp and the tick counter so that whole log and status lines can be compared exactly. The log
 * outputer writes to a file, and the progress outputer drives a TProgressMonitor, an output box
 * and the log. Both must be given a TConvertStatus and then bound before the status fires any
 * event. They react to the status events that a TGridDataConverter run, or a test, raises: start,
 * progress, error, message and finish.
 */
#include "support/MemoryRows.h"

#include "engine/UConvertStatus.h"
#include "engine/UFormatDuration.h"
#include "engine/UGridDataConverter.h"
#include "engine/ULogConvertOutputer.h"
#include "engine/UProgressConvertOutputer.h"
#include "engine/UTickCount.h"
#include "log/ULogLine.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace memrows;

namespace {

// Pins the log time stamp and the tick counter so the lines compare exactly.
class FixedClocks : public ::testing::Test {
protected:
    // Every log line gets the same stamp, and the tick clock reads Now on each call. A test can
    // therefore move time forward by changing Now; for example, Now += 2000 before Finish yields
    // an elapsed time of 00:00:02.
    void SetUp() override {
        SetLogClock([] { return QDateTime(QDate(2026, 12, 12), QTime(10, 0)); });
        SetTickClock([this] { return Now; });
    }
    // Both setters get an empty function here so the pinned clocks set in SetUp do not outlive the
    // test.
    void TearDown() override {
        SetLogClock({});
        SetTickClock({});
    }

    // The log file lives inside the temporary folder, and LogText reads the whole file back as
    // UTF-8 for comparison.
    QString LogFile() const { return Dir.filePath("convert.log"); }
    QString LogText() const { return QString::fromUtf8(ReadBytes(LogFile())); }

    // Now is a tick count in milliseconds. Tests that need a given elapsed time set StartTick to
    // Now minus that time.
    double Now = 5000;
    QTemporaryDir Dir;
};

using LogOutputer = FixedClocks;

// Four rows of two columns are used, with rows 1 and 2 (0-based) failing at their second value.
// They are reported as Row 2 and Row 3, and Col 1 carries the column name. Each error takes two
// text lines, but only its first line gets a stamp. The bad file notice gives record index 5, one
// past the four rows read. Because the tick clock never moves, the elapsed time is zero.
TEST_F(LogOutputer, WritesTheErrorsTheBadFileNoticeAndTheRecordLineOfAnItem) {
    TMemoryReader reader(MakeColumns(2), MakeRows(4, 2));
    reader.Rows[1][1] = "BADSET";
    reader.Rows[2][1] = "BADSET";
    reader.BadFile = Dir.filePath("rows_bad.csv");
    TMemoryWriter writer(MakeColumns(2));
    TMemoryItem item(reader, writer);
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    TLogConvertOutputer outputer;
    outputer.SetLogFileName(LogFile());
    // The status must be attached and Bind called before Execute, otherwise the outputer hears
    // none of the converter's events.
    outputer.SetStatus(&converter.Status());
    outputer.Bind();

    converter.Execute();

    // The stamp has millisecond precision, is closed by a bracket and a blank, and starts every
    // entry.
    const QString stamp = "[2026-12-12 10:00:00:000] ";
    EXPECT_EQ(LogText(), stamp +
                             "Set Value Error, at  Row 2, Col: 1 [COL1], Value: BADSET\r\n"
                             "\"BADSET\" is not a valid value\r\n" +
                             stamp +
                             "Set Value Error, at  Row 3, Col: 1 [COL1], Value: BADSET\r\n"
                             "\"BADSET\" is not a valid value\r\n" +
                             stamp + "On record index 5, Please see the Bad File: " + reader.BadFile +
                             ".\r\n" + stamp + "From Table: MEM.ROWS\r\n" + stamp +
                             "To Collection: rows\r\n" + stamp +
                             "2 records    Elapsed: 00:00:00.  2 rows can not convert.\r\n");
}

// With an allowance of 1, the second failed row exceeds it, so the loop stops before the "ok" row.
// The record line therefore reports 0 records and 2 failed rows. The stop message keeps its
// trailing blank before the CRLF.
TEST_F(LogOutputer, WritesTheStopMessageWhenTheAllowanceIsExceeded) {
    TMemoryReader reader(MakeColumns(1), {{"BADSET"}, {"BADSET"}, {"ok"}});
    reader.BadFile = Dir.filePath("rows_bad.csv");
    TMemoryWriter writer(MakeColumns(1));
    TMemoryItem item(reader, writer);
    item.Allowance = 1;
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    TLogConvertOutputer outputer;
    outputer.SetLogFileName(LogFile());
    outputer.SetStatus(&converter.Status());
    outputer.Bind();

    converter.Execute();

    EXPECT_TRUE(LogText().contains("] Maxinum error count (1) exceeded. \r\n"));
    EXPECT_TRUE(LogText().endsWith("] 0 records    Elapsed: 00:00:00.  2 rows can not convert.\r\n"));
}

// Each case gives the counts and descriptions to put on a hand-made status, and the lines the
// outputer is expected to write when that status finishes.
struct EndLineCase {
    int Succeeded;
    int Errors;
    double ElapsedMs;
    const char *Source;
    const char *Dest;
    QStringList Expected;
};

class LogOutputerEnd : public FixedClocks, public ::testing::WithParamInterface<EndLineCase> {};

// No converter is run here; StartTick is set to Now minus ElapsedMs so the reported elapsed time
// is exactly ElapsedMs.
TEST_P(LogOutputerEnd, RecordLineSeparatesWithTwoBlanks) {
    const EndLineCase c = GetParam();
    TConvertStatus status;
    status.StartTick = Now - c.ElapsedMs;
    status.SucceededCount = c.Succeeded;
    status.ErrorCount = c.Errors;
    status.SourceDesc = c.Source;
    status.DestDesc = c.Dest;
    TLogConvertOutputer outputer;
    QStringList lines;
    // TCapture overrides WriteLine to collect lines in memory, so no log file name is needed and
    // no stamp is added.
    struct TCapture : TLogConvertOutputer {
        QStringList *Lines;
        void WriteLine(const QString &text) override { *Lines << text; }
    } capture;
    capture.Lines = &lines;
    capture.SetStatus(&status);
    capture.Bind();
    // Finish raises the end event, which makes the bound outputer write the description lines and
    // the record line.
    status.Finish();
    EXPECT_EQ(lines, c.Expected);
}

// 1400 ms rounds to 00:00:01 and 59600 ms to 00:01:00. Errors add ".  N rows can not convert.",
// while no errors leave no trailing period. When either description is empty, both description
// lines are left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogOutputerEnd,
    ::testing::Values(
        EndLineCase{1000, 0, 1400, "S", "D", {"S", "D", "1000 records    Elapsed: 00:00:01"}},
        EndLineCase{
            8, 2, 59600, "S", "D", {"S", "D", "8 records    Elapsed: 00:01:00.  2 rows can not convert."}},
        EndLineCase{3, 0, 0, "S", "", {"3 records    Elapsed: 00:00:00"}},
        EndLineCase{3, 0, 0, "", "D", {"3 records    Elapsed: 00:00:00"}}));

struct DurationCase {
    double Ms;
    const char *Expected;
};

class FormatDurationText : public ::testing::TestWithParam<DurationCase> {};

// Durations are rounded to whole seconds with halves going to the even second: 500 becomes 0, 1500
// becomes 2 and 2500 becomes 2. Hours do not wrap at 24 and may take more than two digits, so 100
// hours prints as 100:00:00.
TEST_P(FormatDurationText, RoundsToTheNearestSecond) {
    EXPECT_EQ(FormatDuration(GetParam().Ms), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatDurationText,
                         ::testing::Values(DurationCase{0, "00:00:00"}, DurationCase{59600, "00:01:00"},
                                           DurationCase{3599600, "01:00:00"},
                                           DurationCase{(25 * 3600 + 61) * 1000.0, "25:01:01"},
                                           DurationCase{500, "00:00:00"}, DurationCase{1500, "00:00:02"},
                                           DurationCase{2500, "00:00:02"}, DurationCase{1499, "00:00:01"},
                                           DurationCase{100LL * 3600 * 1000, "100:00:00"}));

// Records what the outputer asks of its monitor.
class TRecordingMonitor : public TProgressMonitor {
public:
    // Each override appends one text per call, so the list shows both the order and the arguments.
    // Progress also records Step, which the outputer sets on the monitor.
    QStringList Calls;
    void SetTotal(qint64 n) override { Calls << QString("SetTotal %1").arg(n); }
    void Progress(qint64 n) override { Calls << QString("Progress %1 step %2").arg(n).arg(Step); }
    void Finish(qint64 n) override { Calls << QString("Finish %1").arg(n); }
    void Reset() override { Calls << "Reset"; }
    void ShowError(const QString &text) override { Calls << "ShowError " + text; }
    void ShowStatus(const QString &text) override { Calls << "ShowStatus " + text; }
};

// The step is total/100 rounded up, kept between 1 and 100. For example, 250 gives 3 and 10001
// would give 101 but is capped at 100. A total of -1, meaning unknown, also uses 100.
TEST(ProgressStep, AboutOneHundredRefreshesPerRun) {
    const std::vector<std::pair<int, int>> cases = {
        {-1, 100}, {0, 1}, {99, 1}, {100, 1}, {101, 2}, {250, 3}, {10000, 100}, {10001, 100}, {5000000, 100}};
    for (const auto &[total, step] : cases)
        EXPECT_EQ(TProgressConvertOutputer::ProgressStep(total), step) << total;
}

using ProgressOutputer = FixedClocks;

// Start calls SetTotal with the step from ProgressStep, reports progress 0 and copies the tick
// clock into the monitor's StartTick. Errors go to the box and the log, while the message is held
// back. Finish calls SetTotal again, then Finish with the succeeded count and ShowStatus with the
// window line, and only after that ShowError with the held message. The window line also goes to
// the box and the log.
TEST_F(ProgressOutputer, DrivesTheMonitorAndWritesTheWindowLine) {
    auto monitor = std::make_unique<TRecordingMonitor>();
    TRecordingMonitor &calls = *monitor;
    TProgressConvertOutputer outputer(std::move(monitor));
    QStringList box;
    outputer.SetOutputBox([&](const QString &line) { box << line; }, [&] { box.clear(); });
    outputer.SetLogFileName(LogFile());
    TConvertStatus status;
    outputer.SetStatus(&status);
    outputer.Bind();

    status.TotalRows = 250;
    status.Start();
    EXPECT_EQ(outputer.Monitor().StartTick, Now);
    status.SucceededCount = 7;
    status.FireProgress();
    status.ErrorCount = 2;
    status.LastError = "last";
    status.Message = "Maxinum error count (1) exceeded. ";
    status.SourceDesc = "From Table: S.T";
    status.DestDesc = "To Collection: t";
    // Time is advanced before Finish so the window line reports 00:00:02.
    Now += 2000;
    status.FireError();
    status.FireMessage();
    status.Finish();

    // The window line separates its parts with a comma or period and four blanks, unlike the log
    // record line, and it carries the descriptions inline.
    const QString line = "7 records,    Elapsed: 00:00:02.    From Table: S.T,    To Collection: t.    "
                         "2 rows can not convert.";
    EXPECT_EQ(calls.Calls,
              (QStringList{"SetTotal 250", "Progress 0 step 3", "Progress 7 step 3", "SetTotal 250",
                           "Finish 7", "ShowStatus " + line,
                           "ShowError Error, please see log.    Maxinum error count (1) exceeded. "}));
    EXPECT_EQ(box, (QStringList{"last", line}));
    EXPECT_EQ(LogText(), "[2026-12-12 10:00:00:000] last\r\n[2026-12-12 10:00:00:000] " + line + "\r\n");

    // Clear empties the box through the clear callback passed to SetOutputBox and resets the
    // monitor.
    outputer.Clear();
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(calls.Calls.last(), "Reset");
}

// With no errors and no message, ShowError is never called. With an empty source and destination,
// the window line ends right after the elapsed part. Neither an output box nor a log file is set,
// and the run still completes.
TEST_F(ProgressOutputer, CleanItemShowsNoErrorNote) {
    auto monitor = std::make_unique<TRecordingMonitor>();
    TRecordingMonitor &calls = *monitor;
    TProgressConvertOutputer outputer(std::move(monitor));
    TConvertStatus status;
    outputer.SetStatus(&status);
    outputer.Bind();
    status.TotalRows = -1;
    status.Start();
    status.SucceededCount = 4;
    status.Finish();
    EXPECT_EQ(calls.Calls, (QStringList{"SetTotal -1", "Progress 0 step 100", "SetTotal -1", "Finish 4",
                                        "ShowStatus 4 records,    Elapsed: 00:00:00.    "}));
}

// FixTotal replaces TotalRows with SucceededCount only while ErrorCount is 0. Here the total of 10
// stays with one error and drops to 3 without errors.
TEST(ConvertStatus, FixTotalOnlyWithoutErrors) {
    TConvertStatus status;
    status.TotalRows = 10;
    status.SucceededCount = 3;
    status.ErrorCount = 1;
    status.FixTotal();
    EXPECT_EQ(status.TotalRows, 10);
    status.ErrorCount = 0;
    status.FixTotal();
    EXPECT_EQ(status.TotalRows, 3);
}

} // namespace
