/*
 * Runs TGridDataConverter's record loop over the in-memory reader and writer from MemoryRows. The
 * RecordLoop fixture puts one item, pairing that reader and writer, in the converter. It collects
 * every error text through the status's OnError event and captures the global logger's lines in
 * memory, so traces and counts can be checked. The tests cover row counting, trace order, the
 * error allowance, stopping, commit versus rollback, bad file contents, how the total row count is
 * settled, null and type hand-over, row windows, shared destinations, and failures in BeforeWork,
 * AfterWork and HasNext.
 */
#include "support/MemoryRows.h"

#include "engine/UGridDataConverter.h"
#include "log/ULog.h"
#include "log/UMemoryLogAppender.h"
#include "platform/UExceptions.h"
#include "source/UPartRowDataReader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace memrows;

namespace {

class RecordLoop : public ::testing::Test {
protected:
    void SetUp() override {
        // The appender is added to the process-wide logger, so TearDown must remove it before the
        // fixture's Log member is destroyed.
        TLog::GetLogger().AddAppender(&Log);
        Reader.BadFile = Dir.filePath(QStringLiteral("rows_bad.csv"));
        Converter.SetConvertItem(&Item);
        // OnError fires once per failed row and once for the closing bad file or failure notice,
        // which is always last.
        Converter.Status().OnError = [this](TConvertStatus &s) { Errors << s.LastError; };
    }
    void TearDown() override { TLog::GetLogger().RemoveAppender(&Log); }

    // Only the rows are replaced; the reader keeps its two generated columns unless a test sets
    // them itself.
    void SetRows(TRows rows) { Reader.Rows = std::move(rows); }

    // Logged lines from the level tag on ("[debug]\t..."), without the time stamp.
    QStringList LogLines(const QString &part = QString()) const {
        QStringList found;
        // An empty part matches every line. Cutting at the first bracket drops the memory
        // appender's time stamp and tab.
        for (const QString &line : Log.Lines())
            if (line.contains(part))
                found << line.mid(line.indexOf('['));
        return found;
    }

    QTemporaryDir Dir;
    TMemoryLogAppender Log;
    // Members are built in declaration order, so Reader and Writer exist before Item takes
    // references to them and before the Converter is pointed at Item in SetUp.
    TMemoryReader Reader{MakeColumns(2), MakeRows(3, 2)};
    TMemoryWriter Writer{MakeColumns(2)};
    TMemoryItem Item{Reader, Writer};
    TGridDataConverter Converter;
    QStringList Errors;
};

// Shout makes the reader filter values to upper case, so the raw value r3c0 arrives as R3C0. A
// clean run calls BeforeWork, AfterWork and Close once each and never creates the bad file.
TEST_F(RecordLoop, MovesEveryRowAndCountsIt) {
    Reader.Shout = true;
    EXPECT_TRUE(Converter.Execute());

    ASSERT_EQ(Writer.Written.size(), 3u);
    EXPECT_EQ(Writer.Written[2], (QStringList{"R3C0", "R3C1"})); // the filtered value reaches the sink
    const TConvertStatus &status = Converter.Status();
    EXPECT_EQ(status.TotalRows, 3);
    EXPECT_EQ(status.SucceededCount, 3);
    EXPECT_EQ(status.ErrorCount, 0);
    EXPECT_EQ(status.SourceDesc, "From Table: MEM.ROWS");
    EXPECT_EQ(status.DestDesc, "To Collection: rows");
    EXPECT_EQ(Converter.RecordIndex(), 3);
    EXPECT_EQ(Writer.BeforeWorkCount, 1);
    EXPECT_EQ(Writer.AfterWorkCount, 1);
    EXPECT_EQ(Reader.CloseCount, 1);
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_FALSE(QFile::exists(Reader.BadFile));
}

// Before BeforeWork, the destination waits for the source to be opened, counted and positioned.
// The level tag is cut off at the tab so only the trace text is compared.
TEST_F(RecordLoop, InitAndStartTraceTheirSteps) {
    Converter.Execute();
    const QStringList expected = {
        "TGridDataConverter.Init ConvertItem.Prepare",
        "TGridDataConverter.Init DataReader",
        "TGridDataConverter.Init DataWriter",
        "TGridDataConverter.Init BadFileCreator",
        "TGridDataConverter.Init DataReader.Open",
        "TGridDataConverter.Init ConvertItem.DoAfterDataReaderOpen",
        "TGridDataConverter.Init BadFileCreator.StartCreate",
        "CalcTotalRows: 3",
        "TGridDataConverter.StartConvert DataReader.GotoIndex",
        "TGridDataConverter.StartConvert Done",
        // The destination starts once the source has answered for its first rows.
        "TGridDataConverter.StartConvert DataWriter.BeforeWork",
        "TGridDataConverter.EndConvert DataWriter.AfterWork",
        "TGridDataConverter.EndConvert Done",
    };
    QStringList traced;
    for (const QString &line : LogLines())
        traced << line.section('\t', 1);
    EXPECT_EQ(traced, expected);
}

// Every row of the source fails at the first value set.
struct AllowanceCase {
    int Allowance;
    int Rows;
    int ExpectedErrors;
    int ExpectedRecordIndex;
    const char *ExpectedMessage;
};

class ErrorAllowance : public RecordLoop, public ::testing::WithParamInterface<AllowanceCase> {};

// An allowance of 0 or -1 sets no limit. A positive N stops the loop after error N+1: 2 gives 3
// errors and 50 gives 51. With 3 rows and an allowance of 2, the third error still exceeds it, but
// the source has ended, so no stop message is raised. Every row fails, so the record index equals
// the error count.
TEST_P(ErrorAllowance, StopsOnlyAfterTheAllowanceIsExceeded) {
    const AllowanceCase c = GetParam();
    TRows rows = MakeRows(c.Rows, 2);
    for (QStringList &row : rows)
        row[1] = "BADSET";
    SetRows(rows);
    Item.Allowance = c.Allowance;
    QStringList messages;
    Converter.Status().OnMessage = [&](TConvertStatus &s) { messages << s.Message; };

    Converter.Execute();

    const TConvertStatus &status = Converter.Status();
    EXPECT_EQ(status.ErrorCount, c.ExpectedErrors);
    EXPECT_EQ(Converter.RecordIndex(), c.ExpectedRecordIndex);
    EXPECT_EQ(status.Message, c.ExpectedMessage);
    // OnMessage fires only when the allowance stops the run; otherwise nothing is sent.
    EXPECT_EQ(messages, c.ExpectedMessage[0] ? QStringList{c.ExpectedMessage} : QStringList{});
    EXPECT_EQ(status.SucceededCount, 0);
    EXPECT_TRUE(Writer.Written.empty());
    // Every row error, then the bad file notice.
    ASSERT_EQ(Errors.size(), c.ExpectedErrors + 1);
    EXPECT_TRUE(Errors.last().startsWith("On record index ")) << Errors.last().toStdString();
    EXPECT_TRUE(Errors.last().contains("Please see the Bad File: "));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorAllowance,
    ::testing::Values(AllowanceCase{0, 30, 30, 30, ""}, AllowanceCase{-1, 7, 7, 7, ""},
                      AllowanceCase{2, 5, 3, 3, "Maxinum error count (2) exceeded. "},
                      AllowanceCase{2, 3, 3, 3, ""}, // the source ends before the stop test
                      AllowanceCase{50, 60, 51, 51, "Maxinum error count (50) exceeded. "}));

// The hook runs once per row, and Stop during the second call ends the loop before the third row.
// The hook is not called again. A stopped run keeps the counted total of 5, yet OnEnd still fires.
TEST_F(RecordLoop, StopFromTheEventHookEndsBeforeTheNextRowAndKeepsTheTotal) {
    SetRows(MakeRows(5, 2));
    int calls = 0;
    Converter.SetProcessEvents([&] {
        if (++calls == 2)
            Converter.Stop();
    });
    bool ended = false;
    Converter.Status().OnEnd = [&](TConvertStatus &) { ended = true; };

    Converter.Execute();

    EXPECT_TRUE(Converter.IsStopped());
    EXPECT_EQ(Writer.Written.size(), 2u);
    EXPECT_EQ(Converter.Status().SucceededCount, 2);
    EXPECT_EQ(Converter.Status().TotalRows, 5); // no FixTotal after a stop
    EXPECT_TRUE(ended);
    EXPECT_EQ(calls, 2);
}

// A source that breaks down after some rows, as a lost connection does.
class TBreakingReader : public TMemoryReader {
public:
    using TMemoryReader::TMemoryReader;
    // Next raises once RowIndex reaches this value, that is, after BreakAfter rows have been
    // delivered.
    int BreakAfter = 0; // rows delivered before Next raises; 0: never
    // This runs right after the source opens, which lets a test press Stop before any row is read.
    std::function<void()> OnOpen;
    void Open() override {
        TMemoryReader::Open();
        if (OnOpen)
            OnOpen();
    }
    void Next() override {
        if (BreakAfter > 0 && RowIndex() == BreakAfter)
            throw EError(QStringLiteral("connection lost"));
        TMemoryReader::Next();
    }
};

// How an item ends decides whether its destination keeps what was written:
// only an item that ends well (its failed rows within the allowance) keeps it.
struct WorkEndCase {
    const char *Name;
    int Allowance;
    int BadRows;     // the first rows fail to be set
    int StopAfter;   // the stop button after this many rows; -1: while the source opens
    int BreakAfter;  // the source breaks down after this many rows
    int BeforeWorks; // the destination was started
    int Commits;
    int Rollbacks;
    bool Exceeded;
};

class WorkEnd : public ::testing::TestWithParam<WorkEndCase> {};

// Six rows are used. An item commits only when it runs to its end with its failures within the
// allowance. Exceeding the allowance, a stop, or a source breakdown that Execute passes on all
// roll back. A stop while the source opens never calls BeforeWork, so there is neither a commit
// nor a rollback.
TEST_P(WorkEnd, OnlyAnItemThatEndsWellKeepsItsRows) {
    const WorkEndCase c = GetParam();
    QTemporaryDir dir;
    TBreakingReader reader(MakeColumns(2), MakeRows(6, 2));
    reader.BadFile = dir.filePath(QStringLiteral("rows_bad.csv"));
    for (int i = 0; i < c.BadRows; ++i)
        reader.Rows[size_t(i)][1] = QStringLiteral("BADSET");
    reader.BreakAfter = c.BreakAfter;
    TMemoryWriter writer(MakeColumns(2));
    TMemoryItem item(reader, writer);
    item.Allowance = c.Allowance;
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    // StopAfter 0 never matches, because the counter is already 1 on the first call. The value -1
    // moves the stop to the moment the source opens.
    if (c.StopAfter < 0)
        reader.OnOpen = [&] { converter.Stop(); };
    int rows = 0;
    converter.SetProcessEvents([&] {
        if (++rows == c.StopAfter)
            converter.Stop();
    });

    if (c.BreakAfter > 0) {
        EXPECT_THROW(converter.Execute(), EError);
    } else {
        converter.Execute();
    }

    EXPECT_EQ(writer.BeforeWorkCount, c.BeforeWorks);
    EXPECT_EQ(writer.CommitCount, c.Commits);
    EXPECT_EQ(writer.RollbackCount, c.Rollbacks);
    EXPECT_EQ(converter.AllowanceExceeded(), c.Exceeded);
    if (c.StopAfter < 0) {
        EXPECT_TRUE(writer.Written.empty());
    }
}

// The last argument names each instance after its case, so a failure report shows which ending
// broke.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkEnd,
    ::testing::Values(WorkEndCase{"EndsWell", 0, 0, 0, 0, 1, 1, 0, false},
                      WorkEndCase{"FailedRowsWithinTheAllowance", 5, 2, 0, 0, 1, 1, 0, false},
                      WorkEndCase{"AllowanceExceeded", 1, 3, 0, 0, 1, 0, 1, true},
                      WorkEndCase{"StoppedAfterTwoRows", 0, 0, 2, 0, 1, 0, 1, false},
                      WorkEndCase{"StoppedWhileTheSourceOpens", 0, 0, -1, 0, 0, 0, 0, false},
                      WorkEndCase{"SourceBreaksDown", 0, 0, 0, 3, 1, 0, 1, false}),
    [](const ::testing::TestParamInfo<WorkEndCase> &info) { return info.param.Name; });

// Row 2 fails in reading, row 3 at SetValue (compared after filtering) and row 4 at Write. Only
// rows 1 and 5 are written. The notice gives record index 6, one past the five rows read. The bad
// file gets the raw quoted values of the set and write failures only, after three leading bytes.
// The read failure is reported but not stored there. The four error log lines are three rows plus
// the notice.
TEST_F(RecordLoop, RowFailuresAreReportedAndOnlySetAndWriteFailuresReachTheBadFile) {
    Reader.Columns = QStringList{"ID", "NAME"};
    SetRows({{"1", "ok"}, {"2", "unreadable"}, {"3", "BADSET"}, {"BADWRITE", " padded  "}, {"5", "ok"}});
    Reader.FailingReads.insert({2, 1});
    Reader.Shout = true;
    Writer.FailSetValue = "BADSET"; // compared with the filtered (upper-cased) value
    Writer.FailWrite = "BADWRITE";

    Converter.Execute();

    ASSERT_EQ(Writer.Written.size(), 2u);
    EXPECT_EQ(Writer.Written[1], (QStringList{"5", "OK"}));
    const TConvertStatus &status = Converter.Status();
    EXPECT_EQ(status.ErrorCount, 3);
    EXPECT_EQ(status.SucceededCount, 2);
    EXPECT_EQ(status.TotalRows, 5);
    const QString bad = Reader.BadFile;
    ASSERT_EQ(Errors.size(), 4);
    EXPECT_EQ(Errors[0], "Read Data Error, at:  Row 2\r\ncannot read column 1");
    EXPECT_EQ(Errors[1],
              "Set Value Error, at  Row 3, Col: 1 [NAME], Value: BADSET\r\n\"BADSET\" is not a valid value");
    EXPECT_EQ(Errors[2], "Write Data Error, at:  Row 4\r\n"
                         "Col: 0  Value: BADWRITE  Length: 8\r\n"
                         "Col: 1  Value: padded  Length: 6\r\n"
                         "\r\nduplicate key");
    EXPECT_EQ(Errors[3], "On record index 6, Please see the Bad File: " + bad + ".");
    // Raw values, not the filtered ones; the unreadable row is not there.
    EXPECT_EQ(ReadBytes(bad), QByteArray("\xEF\xBB\xBF"
                                         "\"3\",\"BADSET\"\r\n"
                                         "\"BADWRITE\",\" padded  \"\r\n"));
    EXPECT_EQ(LogLines("[error]").size(), 4);
}

// All 25 rows fail at Write. OnError sees every one, but the debug trace stops after 20 row traces
// with one "Error Count>20" line. The error log keeps only the first five row errors plus the
// notice.
TEST_F(RecordLoop, WriteFailureTracesStopAfterTwentyErrorsAndErrorLogLinesAfterFive) {
    TRows rows = MakeRows(25, 2);
    for (QStringList &row : rows)
        row[0] = "BADWRITE";
    SetRows(rows);

    Converter.Execute();

    EXPECT_EQ(Converter.Status().ErrorCount, 25);
    EXPECT_EQ(Errors.size(), 26); // every row error plus the bad file notice
    const QStringList traces = LogLines("TGridDataConverter.ConvertOneRecord DataWriter.Write");
    ASSERT_EQ(traces.size(), 21);
    EXPECT_EQ(traces[0],
              "[debug]\tTGridDataConverter.ConvertOneRecord DataWriter.Write  Row 1: duplicate key");
    EXPECT_EQ(traces[19],
              "[debug]\tTGridDataConverter.ConvertOneRecord DataWriter.Write  Row 20: duplicate key");
    EXPECT_EQ(traces[20], "[debug]\tTGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20");
    // Five row errors and the bad file notice.
    EXPECT_EQ(LogLines("[error]").size(), 6);
}

// The twenty SetValue failures count toward the limit of 20. The first Write failure, error 21,
// therefore already gets the "Error Count>20" line, and the second gets no trace at all.
TEST_F(RecordLoop, CountOfTwentyIncludesErrorsOfEveryKind) {
    TRows rows = MakeRows(22, 2);
    for (int r = 0; r < 20; ++r)
        rows[r][1] = "BADSET";
    rows[20][0] = "BADWRITE";
    rows[21][0] = "BADWRITE";
    SetRows(rows);

    Converter.Execute();

    const QStringList traces = LogLines("DataWriter.Write");
    ASSERT_EQ(traces.size(), 1);
    EXPECT_TRUE(traces[0].endsWith("DataWriter.Write Error Count>20"));
    EXPECT_EQ(LogLines("DataWriter.SetValue(1)").size(), 20);
}

struct TotalCase {
    int Rows;
    int CountAnswer;
    int ExpectedWritten;
    int ExpectedTotal;
};

class TotalRows : public RecordLoop, public ::testing::WithParamInterface<TotalCase> {};

// The loop reads until the source ends, whatever its count said. SucceededCount and TotalRows then
// follow the rows actually read.
TEST_P(TotalRows, LoopReadsToTheSourcesEndAndTheRowsReadAreTheTotal) {
    const TotalCase c = GetParam();
    SetRows(MakeRows(c.Rows, 2));
    Reader.CountAnswer = c.CountAnswer;
    Converter.Execute();
    EXPECT_EQ(static_cast<int>(Writer.Written.size()), c.ExpectedWritten);
    EXPECT_EQ(Converter.Status().SucceededCount, c.ExpectedWritten);
    EXPECT_EQ(Converter.Status().TotalRows, c.ExpectedTotal);
}

INSTANTIATE_TEST_SUITE_P(Cases, TotalRows,
                         ::testing::Values(TotalCase{0, 0, 0, 0},    // empty source ends at once
                                           TotalCase{3, 10, 3, 3},   // over-counted: FixTotal
                                           TotalCase{5, 2, 5, 5},    // rows added after the count land
                                           TotalCase{4, -1, 4, 4},   // uncounted source converts every row
                                           TotalCase{0, -1, 0, 0})); // and ends on an empty one

// A source that cannot count (a query) and has a failed row: the rows read
// are the total, so the progress display ends at the share written.
TEST_F(RecordLoop, AnUncountedSourceWithAFailedRowTakesTheRowsReadAsItsTotal) {
    TRows rows = MakeRows(3, 2);
    rows[1][1] = "BADSET";
    SetRows(rows);
    Reader.CountAnswer = -1;
    Converter.Execute();
    EXPECT_EQ(Converter.Status().TotalRows, 3);
    EXPECT_EQ(Converter.Status().SucceededCount, 2);
    // A count of -1 means no count was given, so no mismatch line is logged even though the total
    // is taken from the rows read.
    EXPECT_TRUE(LogLines("its count said").isEmpty());
}

// With one failed row, FixTotal would keep the count of 10. The converter still sets the total to
// the 3 rows read and logs both numbers at info level.
TEST_F(RecordLoop, ACountThatDiffersFromTheRowsReadIsLoggedWithBothNumbers) {
    TRows rows = MakeRows(3, 2);
    rows[1][1] = "BADSET";
    SetRows(rows);
    Reader.CountAnswer = 10;
    Converter.Execute();
    EXPECT_EQ(Converter.Status().TotalRows, 3);
    EXPECT_EQ(Converter.Status().SucceededCount, 2);
    EXPECT_EQ(LogLines("its count said"),
              QStringList{"[info]\tThe source gave 3 rows where its count said 10."});
}

// NullCells uses 1-based rows, so row 1 column 0 and row 3 column 1 reach the writer as NullText.
// The column types are handed over before writing.
TEST_F(RecordLoop, TheWriterLearnsTheColumnTypesAndEveryNull) {
    Reader.Types = {TColumnType::Integer, TColumnType::Text};
    Reader.NullCells = {{1, 0}, {3, 1}};
    Converter.Execute();
    EXPECT_EQ(Writer.SourceTypes, (std::vector<TColumnType>{TColumnType::Integer, TColumnType::Text}));
    ASSERT_EQ(Writer.Written.size(), 3u);
    EXPECT_EQ(Writer.Written[0], (QStringList{TMemoryWriter::NullText, "r1c1"}));
    EXPECT_EQ(Writer.Written[1], (QStringList{"r2c0", "r2c1"}));
    EXPECT_EQ(Writer.Written[2], (QStringList{"r3c0", TMemoryWriter::NullText}));
}

// The window's size, not the underlying six rows, ends the loop. Its first row is r2c0, and
// because its count matches what it delivers, no mismatch line is logged.
TEST_F(RecordLoop, ARowWindowStillEndsAtItsSize) {
    SetRows(MakeRows(6, 2));
    TPartRowDataReader window(&Reader, 2, 3);
    Item.Reader = &window;
    Converter.Execute();
    ASSERT_EQ(Writer.Written.size(), 3u);
    EXPECT_EQ(Writer.Written.front().front(), "r2c0");
    EXPECT_TRUE(LogLines("its count said").isEmpty());
}

// With a shared destination, BeforeWork runs only for the item marked First and AfterWork only for
// the one marked Last. The three runs of three rows each add up to 9 written rows.
TEST_F(RecordLoop, SharedDestinationStartsOnTheFirstItemAndEndsOnTheLast) {
    Item.Shared = true;
    Item.First = true;
    Item.Last = false;
    Converter.Execute();
    Item.First = false;
    Converter.Execute();
    Item.Last = true;
    Converter.Execute();
    EXPECT_EQ(Writer.BeforeWorkCount, 1);
    EXPECT_EQ(Writer.AfterWorkCount, 1);
    EXPECT_EQ(Writer.Written.size(), 9u);
}

// The BeforeWork exception reaches the caller unchanged, and the notice carries its message at
// record index 1. The reader is still closed and nothing is written.
TEST_F(RecordLoop, FailingBeforeWorkIsReportedAndFailsTheItem) {
    Writer.FailBeforeWork = true;
    try {
        Converter.Execute();
        FAIL() << "no exception";
    } catch (const EError &e) {
        EXPECT_EQ(e.Message(), "collection cannot be dropped");
    }
    EXPECT_EQ(Errors, QStringList{"On record index 1, collection cannot be dropped"});
    EXPECT_EQ(Reader.CloseCount, 1);
    EXPECT_TRUE(Writer.Written.empty());
}

// After an AfterWork failure, Execute still returns true. OnEnd is skipped, the counted total of
// 10 is kept, and the notice comes at record index 4, after the three rows.
TEST_F(RecordLoop, FailingAfterWorkIsReportedWithoutTheEndEvent) {
    Writer.FailAfterWork = true;
    Reader.CountAnswer = 10;
    bool ended = false;
    Converter.Status().OnEnd = [&](TConvertStatus &) { ended = true; };
    EXPECT_TRUE(Converter.Execute());
    EXPECT_FALSE(ended);
    EXPECT_EQ(Converter.Status().TotalRows, 10); // no FixTotal either
    EXPECT_EQ(Errors, QStringList{"On record index 4, connection lost"});
}

// HasNext fails once FRowIndex reaches 3. CurrentStep then reports Next and RecordIndex 2, and the
// reader is closed anyway.
TEST_F(RecordLoop, FailingHasNextNamesTheStepNextAfterTheFirstRow) {
    struct TBrokenReader : TMemoryReader {
        using TMemoryReader::TMemoryReader;
        bool HasNext() override {
            if (FRowIndex == 3)
                throw EError(QStringLiteral("cursor lost"));
            return TMemoryReader::HasNext();
        }
    } broken{MakeColumns(2), MakeRows(5, 2)};
    Item.Reader = &broken;
    EXPECT_THROW(Converter.Execute(), EError);
    EXPECT_EQ(Converter.CurrentStep(), "Next");
    EXPECT_EQ(Converter.RecordIndex(), 2);
    EXPECT_EQ(broken.CloseCount, 1);
}

// A source that fails before its first rows leaves the destination untouched
// ("Replace" drops nothing); one that fails later fails the item with the
// rows written so far in its message, and those rows stay counted.
TEST_F(RecordLoop, ASourceFailingBeforeItsFirstRowsNeverStartsTheDestination) {
    struct TBrokenReader : TMemoryReader {
        using TMemoryReader::TMemoryReader;
        int FailAt = 1;
        bool HasNext() override {
            if (FRowIndex == FailAt)
                throw EError(QStringLiteral("connection lost"));
            return TMemoryReader::HasNext();
        }
    } broken{MakeColumns(2), MakeRows(5, 2)};
    // With FailAt 1 the source fails before delivering rows, so BeforeWork is never called and
    // nothing is written.
    Item.Reader = &broken;
    EXPECT_THROW(Converter.Execute(), EError);
    EXPECT_EQ(Writer.BeforeWorkCount, 0);
    EXPECT_TRUE(Writer.Written.empty());

    // The same converter and writer are reused. This time three rows are written first, and their
    // count is appended to the error message and kept in SucceededCount.
    broken.FailAt = 4;
    try {
        Converter.Execute();
        FAIL() << "no exception";
    } catch (const EError &e) {
        EXPECT_EQ(e.Message(), "connection lost Rows written: 3.");
    }
    EXPECT_EQ(Writer.BeforeWorkCount, 1);
    EXPECT_EQ(Converter.Status().SucceededCount, 3);
}

} // namespace
