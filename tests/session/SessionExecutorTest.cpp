// The session executor over whole sessions whose tables and collections live
// in memory: its lines, item states and summary, failed and stopped items, and
// the copy of the session kept in window mode.
#include "support/MemoryAccess.h"

#include "engine/UBatchOutputer.h"
#include "engine/ULogConvertOutputer.h"
#include "log/ULog.h"
#include "log/UMemoryLogAppender.h"
#include "options/UConvertMiscOptions.h"
#include "options/UConvertRowsSelectOptions.h"
#include "options/UConvertTypeOptions.h"
#include "options/UDestSetOptions.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/UNItemSourceSetOptions.h"
#include "options/UNToNItemMapOptions.h"
#include "options/USchemaChoiceOptions.h"
#include "options/UTableSourceOptions.h"
#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"
#include "session/UBrackenlySessionObjectFactory.h"
#include "session/UConvertItem.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionExecutor.h"

#include "support/TestEnv.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace memaccess;

namespace {

// Keeps every line instead of writing a log file.
class TLinesOutputer : public TLogConvertOutputer {
public:
    // Lines keeps every text the executor writes, in order, so tests can search for a message or
    // slice the summary from the total line on.
    void WriteLine(const QString &text) override { Lines.append(text); }
    QStringList Lines;
};

// Records what the executor reports per item.
class TRecordingBatchOutputer : public TBatchOutputer {
public:
    // Each report is recorded as a short prefixed string such as "count 2", so a test can compare
    // the whole sequence of calls at once.
    void SetSource(const QString &name) override { Calls.append(QStringLiteral("source ") + name); }
    void SetState(const QString &state) override {
        Calls.append(QStringLiteral("state ") + state);
        States.append(state);
    }
    void SetCount(int n) override { Calls.append(QStringLiteral("count %1").arg(n)); }
    void SetDest(const QString &name) override { Calls.append(QStringLiteral("dest ") + name); }
    void Start() override { Calls.append(QStringLiteral("start")); }
    void SetItemCount(int n) override { Calls.append(QStringLiteral("items %1").arg(n)); }
    void ShowTotal(qint64 n) override { Calls.append(QStringLiteral("total %1").arg(n)); }
    void ShowMessage(const QString &text) override { Calls.append(text); }

    // Calls holds every report in call order. States holds only the item states, for shorter
    // checks.
    QStringList Calls;
    QStringList States;
};

// Runs with windows for the life of a test.
class TWindowMode {
public:
    // The executor asks a static query whether windows are shown, so installing one that returns
    // true turns on window mode. The destructor installs an empty function, so the tests that
    // follow run as from the command line again.
    TWindowMode() {
        TConvertSessionExecutor::SetWindowModeQuery([] { return true; });
    }
    ~TWindowMode() { TConvertSessionExecutor::SetWindowModeQuery({}); }
};

// Error lines of "Global" while the test runs.
class TErrorLog {
public:
    // The appender is added to the shared logger at Error level, so only error lines collect in
    // it. The destructor removes it before FAppender is destroyed, so the logger is not left
    // holding the address of a destroyed member.
    TErrorLog() {
        FAppender.Level = TLogLevel::Error;
        TLog::GetLogger().AddAppender(&FAppender);
    }
    ~TErrorLog() { TLog::GetLogger().RemoveAppender(&FAppender); }
    QString Text() const { return FAppender.GetText(); }

private:
    TMemoryLogAppender FAppender;
};

// These three column names are shared by every memory table the fixture builds and by the default
// destination field list, so by default each source column has a field.
const QStringList Columns = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

// Replaces the destination fields with one field per name and sets only FieldName. Clearing first
// stops repeated calls from adding to an older list.
void SetFields(TMongoCollectionDestOptions &dest, const QStringList &fields) {
    dest.ClearDestFields();
    for (const QString &field : fields) {
        TDestItemInfo info;
        info.FieldName = field;
        dest.AddDestField(info);
    }
}

class SessionExecutor : public ::testing::Test {
protected:
    // The factory is installed as the shared instance for each test, and tables T1 to T5 of three
    // rows each are put into the memory database. TearDown resets the instance to null, so no
    // later code sees this fixture's factory.
    void SetUp() override {
        TConvertSessionObjectFactory::SetInstance(&Factory);
        for (int i = 1; i <= 5; ++i)
            Access.Db.Tables[QStringLiteral("T%1").arg(i)] = MakeTable(Columns, 3);
    }
    void TearDown() override { TConvertSessionObjectFactory::SetInstance(nullptr); }

    // Builds a single-table session that reads schema S into collection "people" with the Replace
    // load type. The reference casts throw std::bad_cast if the factory gives this kind other
    // option classes. Passing fewer fields than Columns makes the destination narrower than the
    // source.
    std::unique_ptr<TConvertSession> TableSession(const QString &table, const QStringList &fields = Columns) {
        auto session = Factory.NewSession(
            std::make_unique<TConvertTypeOptions>(QStringLiteral("TableToMongoCollection")));
        auto &source = dynamic_cast<TTableSourceOptions &>(session->SourceSetOptions().SourceOptions());
        source.SetSchema(QStringLiteral("S"));
        source.SetItemName(table);
        auto &dest = dynamic_cast<TMongoCollectionDestOptions &>(session->DestSetOptions().DestOptions());
        dest.SetCollection(QStringLiteral("people"));
        dest.SetLoadType(QStringLiteral("Replace"));
        SetFields(dest, fields);
        return session;
    }

    // Similar tables into the one collection "all".
    std::unique_ptr<TConvertSession> SimilarTablesSession(const QStringList &tables) {
        // For this kind the schema and the selected tables sit in the set's choice options rather
        // than in a single source. Append makes each table add to what the earlier tables wrote.
        auto session = Factory.NewSession(
            std::make_unique<TConvertTypeOptions>(QStringLiteral("TableSetToMongoCollection")));
        auto &set = dynamic_cast<TNItemSourceSetOptions &>(session->SourceSetOptions());
        auto &choice = dynamic_cast<TSchemaChoiceOptions &>(set.ChoiceOptions());
        choice.SchemaOptions().SetSourceSchema(QStringLiteral("S"));
        choice.ItemsOptions().SetSelectedItems(tables);
        auto &dest = dynamic_cast<TMongoCollectionDestOptions &>(session->DestSetOptions().DestOptions());
        dest.SetCollection(QStringLiteral("all"));
        dest.SetLoadType(QStringLiteral("Append"));
        SetFields(dest, Columns);
        return session;
    }

    // Each call points the executor at the session and at both outputers again, so a test may call
    // Run several times on the same executor.
    bool Run(TConvertSession &session) {
        Executor.SetSession(&session);
        Executor.SetOutputer(&Outputer);
        Executor.SetBatchOutputer(&Batch);
        return Executor.Execute();
    }

    // The lines from "Total Convert Records: " on.
    QStringList Tail() const {
        // When no total line was written, the result is an empty list, so comparing Tail with an
        // expected list fails the check without indexing past the end.
        for (qsizetype i = 0; i < Outputer.Lines.size(); ++i)
            if (Outputer.Lines[i].startsWith(QLatin1String("Total Convert Records: ")))
                return Outputer.Lines.mid(i);
        return {};
    }

    // Members are destroyed in reverse order, so Executor goes first, before the Outputer and
    // Batch that Run hands it, and Access goes last.
    TMemoryAccessScope Access;
    TBrackenlySessionObjectFactory Factory;
    TLinesOutputer Outputer;
    TRecordingBatchOutputer Batch;
    TConvertSessionExecutor Executor;
};

} // namespace

// Row index 1 of T1 gets a bad value in column B, so one of the three rows fails to write. The
// error line calls it Row 2, counting from one, two documents reach "people", and the item ends
// Partly. A single-item session prints only the total and End Convert, with no per-table summary.
// Batch.Calls pins the order: start and the item count, then source, state, count and dest for the
// item, then the run total.
TEST_F(SessionExecutor, OneItemWithARowErrorIsPartlyAndPrintsNoItemTotals) {
    Access.Db.Tables[QStringLiteral("T1")].Rows[1][1] = QStringLiteral("bad");
    auto session = TableSession(QStringLiteral("T1"));

    EXPECT_TRUE(Run(*session));

    EXPECT_EQ(Outputer.Lines.first(), QStringLiteral("Start Convert"));
    EXPECT_TRUE(Outputer.Lines.filter(QStringLiteral("Write Data Error, at:  Row 2")).size() == 1)
        << Outputer.Lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Tail(),
              (QStringList{QStringLiteral("Total Convert Records: 2"), QStringLiteral("End Convert")}));
    EXPECT_EQ(Executor.TotalRecords(), 2);
    EXPECT_EQ(Batch.States, QStringList{QStringLiteral("Partly")});
    EXPECT_EQ(Batch.Calls,
              (QStringList{QStringLiteral("start"), QStringLiteral("items 1"), QStringLiteral("source T1"),
                           QStringLiteral("state Partly"), QStringLiteral("count 2"),
                           QStringLiteral("dest people"), QStringLiteral("total 2")}));
    EXPECT_EQ(Access.Mongo.Collections[QStringLiteral("people")].size(), 2);
}

// Rows after the allowance was exceeded were never read: the item did not do
// its job, whatever the rows before it.
TEST_F(SessionExecutor, AnItemThatExceedsItsErrorAllowanceFails) {
    // All three rows are bad and one error is allowed, so the second error exceeds the limit and
    // the third row is never read. The item counts as Failed, not Partly, and Execute still
    // returns true because the run itself finished.
    for (int row : {0, 1, 2})
        Access.Db.Tables[QStringLiteral("T1")].Rows[row][1] = QStringLiteral("bad");
    auto session = TableSession(QStringLiteral("T1"));
    session->MiscOptions().SetErrorsToAllow(1);

    EXPECT_TRUE(Run(*session));

    EXPECT_TRUE(Outputer.Lines.contains(QStringLiteral("Maxinum error count (1) exceeded. ")))
        << Outputer.Lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Outputer.Lines.contains(QStringLiteral("Convert Failed")))
        << Outputer.Lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Batch.States, QStringList{QStringLiteral("Failed")});
    EXPECT_EQ(Executor.FailedItemCount(), 1);
    EXPECT_EQ(Executor.PartlyItemCount(), 0);
}

// A table chosen for a schema session that its collection maps leave out is
// not converted, and says so: in the log and in the item list.
TEST_F(SessionExecutor, ASelectedTableThatNoMapNamesIsListedAsSkipped) {
    // The kind is TableSetToMongoCollectionSet, with three tables selected but only one map entry,
    // from T2 to c2. The expected orders show that the skipped tables are reported first, T1 then
    // T3, before the mapped T2 runs, and that T2's three rows land in c2.
    auto session = Factory.NewSession(
        std::make_unique<TConvertTypeOptions>(QStringLiteral("TableSetToMongoCollectionSet")));
    auto &set = dynamic_cast<TNItemSourceSetOptions &>(session->SourceSetOptions());
    auto &choice = dynamic_cast<TSchemaChoiceOptions &>(set.ChoiceOptions());
    choice.SchemaOptions().SetSourceSchema(QStringLiteral("S"));
    choice.ItemsOptions().SetSelectedItems(
        {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")});
    auto &map = dynamic_cast<TNToNItemMapOptions &>(session->ItemMapOptions());
    map.Items().append(TItemMapItem{true, QStringLiteral("T2"), QStringLiteral("c2")});

    EXPECT_TRUE(Run(*session));

    for (const char *table : {"T1", "T3"})
        EXPECT_TRUE(Outputer.Lines.contains(
            QStringLiteral("Skipped %1: it is selected, but no collection map names it.").arg(table)))
            << Outputer.Lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Batch.States,
              (QStringList{QStringLiteral("Skipped"), QStringLiteral("Skipped"), QStringLiteral("Success")}));
    EXPECT_EQ(
        Batch.Calls.filter(QStringLiteral("source ")),
        (QStringList{QStringLiteral("source T1"), QStringLiteral("source T3"), QStringLiteral("source T2")}));
    EXPECT_EQ(Access.Mongo.Collections[QStringLiteral("c2")].size(), 3);
}

TEST_F(SessionExecutor, AnItemThatCannotBeConfiguredFailsAloneAndIsNamedByItsIndex) {
    // SampleError makes T2 fail while its item is being set up. The failure block names the item
    // by its zero-based index 1, not by its table name, and the summary lists it the same way. The
    // other two tables still convert, giving 6 records, and the error also reaches the shared log
    // at Error level.
    Access.Db.Tables[QStringLiteral("T2")].SampleError = QStringLiteral("Table T2 is locked");
    auto session = SimilarTablesSession({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")});
    TErrorLog errors;

    EXPECT_TRUE(Run(*session));

    const qsizetype failed = Outputer.Lines.indexOf(QStringLiteral("Convert Failed"));
    ASSERT_GE(failed, 0) << Outputer.Lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        Outputer.Lines.mid(failed, 3),
        (QStringList{QStringLiteral("Convert Failed"),
                     QStringLiteral("ConvertSessionExecutor.Convert ConvertSession.ConfigOne(1) Exception"),
                     QStringLiteral("Table T2 is locked")}));
    EXPECT_EQ(Tail(),
              (QStringList{QStringLiteral("Total Convert Records: 6"), QStringLiteral("End Convert"),
                           QStringLiteral("Total 3 tables"), QStringLiteral("Converted 3 tables"),
                           QStringLiteral("Succeeded 2 tables"), QStringLiteral("Failed (partly) 1 tables"),
                           QStringLiteral("Failed (partly) tables:"), QStringLiteral("Item on index: 1")}));
    EXPECT_EQ(Batch.States,
              (QStringList{QStringLiteral("Success"), QStringLiteral("Failed"), QStringLiteral("Success")}));
    // A failed item reports no count.
    EXPECT_EQ(Batch.Calls.filter(QRegularExpression(QStringLiteral("^count "))),
              (QStringList{QStringLiteral("count 3"), QStringLiteral("count 3")}));
    EXPECT_TRUE(errors.Text().contains(QStringLiteral("In ConvertSession.ConfigOne(1), Table T2 is locked")));
    // The shared collection was started by the first item and ended by the last.
    EXPECT_EQ(Access.Mongo.Collections[QStringLiteral("all")].size(), 6);
    EXPECT_EQ(Access.Mongo.BeforeWorkCalls, 1);
    EXPECT_EQ(Access.Mongo.AfterWorkCalls, 1);
}

TEST_F(SessionExecutor, ALockedSourceAsksToCloseTheFile) {
    // In the expected lines, this error text is followed by a hint to close the data file. The
    // offset of 2 skips the Convert Failed line and the line that names where the exception arose.
    Access.Db.Tables[QStringLiteral("T1")].SampleError = QStringLiteral(" I/O error 32 ");
    auto session = TableSession(QStringLiteral("T1"));

    EXPECT_TRUE(Run(*session));

    const qsizetype failed = Outputer.Lines.indexOf(QStringLiteral("Convert Failed"));
    ASSERT_GE(failed, 0);
    EXPECT_EQ(Outputer.Lines.mid(failed + 2, 2),
              (QStringList{QStringLiteral(" I/O error 32 "),
                           QStringLiteral("Please close data file if it is opened in other application.")}));
}

TEST_F(SessionExecutor, AnUnwritableLogFileEndsTheRunWithFalse) {
    auto session = TableSession(QStringLiteral("T1"));
    TLogConvertOutputer outputer;
    // The log file lies in a folder that does not exist, so the outputer cannot open it. Execute
    // then returns false, logs an error that names TConvertSessionExecutor.Execute, and writes
    // nothing to Mongo.
    outputer.SetLogFileName(testenv::HomeFolder() + QStringLiteral("/no such folder/run.log"));
    TErrorLog errors;

    Executor.SetSession(session.get());
    Executor.SetOutputer(&outputer);
    EXPECT_FALSE(Executor.Execute());
    EXPECT_TRUE(errors.Text().contains(QStringLiteral("In TConvertSessionExecutor.Execute, ")));
    EXPECT_TRUE(Access.Mongo.Collections.isEmpty());
}

TEST_F(SessionExecutor, StoppingDuringTheSecondOfFiveItemsEndsTheRunAfterIt) {
    auto session = SimilarTablesSession({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"),
                                         QStringLiteral("T4"), QStringLiteral("T5")});
    // The stop button is pressed while the second row of T2 is written.
    Access.Mongo.BeforeWrite = [&](const QString &, int written) {
        // T1 writes three documents, so the fourth write overall is T2's second row. The stop
        // takes effect after that write: T2 ends Partly with 2 rows, the total is 3 + 2 = 5, and
        // T3 to T5 never start, so 2 of 5 tables count as converted.
        if (written == 4)
            Executor.Stop();
    };

    EXPECT_TRUE(Run(*session));

    EXPECT_TRUE(Outputer.Lines.contains(QStringLiteral("Stopped")));
    // A partly failed item that was set up is named by database and schema-qualified table, unlike
    // an item that failed during setup, which is named by its index.
    EXPECT_EQ(
        Tail(),
        (QStringList{QStringLiteral("Total Convert Records: 5"), QStringLiteral("End Convert"),
                     QStringLiteral("Total 5 tables"), QStringLiteral("Converted 2 tables"),
                     QStringLiteral("Succeeded 1 tables"), QStringLiteral("Failed (partly) 1 tables"),
                     QStringLiteral("Failed (partly) tables:"), QStringLiteral("DB: TESTDB, Table: S.T2")}));
    EXPECT_EQ(Batch.States, (QStringList{QStringLiteral("Success"), QStringLiteral("Partly")}));
    EXPECT_EQ(Access.Mongo.Collections[QStringLiteral("all")].size(), 5);
    // Stopped() is false once Execute returns, so the stop request does not carry over. The second
    // run converts all five tables, 5 × 3 = 15 records, and States was cleared so that only its
    // five states are counted.
    EXPECT_FALSE(Executor.Stopped());

    // The executor runs again from the start.
    Access.Mongo.BeforeWrite = nullptr;
    Outputer.Lines.clear();
    Batch.States.clear();
    EXPECT_TRUE(Run(*session));
    EXPECT_EQ(Batch.States.size(), 5);
    EXPECT_EQ(Tail().first(), QStringLiteral("Total Convert Records: 15"));
}

TEST_F(SessionExecutor, AnItemWhoseRecordLoopFailsAddsNoRecords) {
    // Three source columns into two fields.
    auto session = TableSession(QStringLiteral("T1"), {QStringLiteral("a"), QStringLiteral("b")});

    EXPECT_TRUE(Run(*session));

    const qsizetype failed = Outputer.Lines.indexOf(QStringLiteral("Convert Failed"));
    ASSERT_GE(failed, 0) << Outputer.Lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Outputer.Lines[failed + 1],
              QStringLiteral("ConvertSessionExecutor.Convert GridDataConverter.Execute Exception"));
    EXPECT_EQ(
        Outputer.Lines[failed + 2],
        QStringLiteral("ReadColumnCount: 3 > WriteColumnCount: 2, SourceOptions.SelectedColumnCount: 3, "
                       "SourceOptions.OriginColumnCount: 3. "));
    EXPECT_EQ(Tail(),
              (QStringList{QStringLiteral("Total Convert Records: 0"), QStringLiteral("End Convert")}));
    EXPECT_EQ(Batch.States, QStringList{QStringLiteral("Failed")});
}

TEST_F(SessionExecutor, ARowRangeConvertsOnlyTheChosenRows) {
    // T1 is rebuilt with 100 rows. The expected first rows show that column A of row n, counting
    // from one, holds a<n>.
    Access.Db.Tables[QStringLiteral("T1")] = MakeTable(Columns, 100);
    struct Case {
        QString Type;
        int Skip;
        int Load;
        QString Expected; // the total line, or the failure message
        QString FirstRow; // column A of the first document written
    };
    // The load type matches in any letter case, as PART, Part and part show. Skip 99 with Load 5
    // leaves one row, a100, so the load stops at the end of the table. Skip 10 with Load 20 starts
    // at a11 and writes 20 records. All ignores Skip and Load and writes 100 from a1. Skip 100 is
    // reported as an error before any write, so "people" stays empty.
    const Case cases[] = {
        {QStringLiteral("PART"), 99, 5, QStringLiteral("Total Convert Records: 1"), QStringLiteral("a100")},
        {QStringLiteral("Part"), 10, 20, QStringLiteral("Total Convert Records: 20"), QStringLiteral("a11")},
        {QStringLiteral("All"), 10, 20, QStringLiteral("Total Convert Records: 100"), QStringLiteral("a1")},
        {QStringLiteral("part"), 100, 5, QStringLiteral("Error: Skip rows (100) >= Total rows (100)"),
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Type.toStdString() + " " + std::to_string(c.Skip));
        // Lines and collections are cleared for each case, so the checks see only that case's run.
        // value(0).value(0) gives an empty string instead of failing on an empty collection.
        Outputer.Lines.clear();
        Access.Mongo.Collections.clear();
        auto session = TableSession(QStringLiteral("T1"));
        session->RowsSelectOptions().SetLoadRowsType(c.Type);
        session->RowsSelectOptions().SetSkipRows(c.Skip);
        session->RowsSelectOptions().SetLoadRows(c.Load);
        EXPECT_TRUE(Run(*session));
        EXPECT_TRUE(Outputer.Lines.contains(c.Expected))
            << Outputer.Lines.join(QLatin1Char('\n')).toStdString();
        const QList<QStringList> written = Access.Mongo.Collections.value(QStringLiteral("people"));
        if (c.FirstRow.isEmpty())
            EXPECT_TRUE(written.isEmpty());
        else
            EXPECT_EQ(written.value(0).value(0), c.FirstRow);
    }
}

TEST_F(SessionExecutor, WindowModeKeepsACopyOfTheSessionRun) {
    // The copy is written to recent.uld under the application data folder. It is removed first so
    // that a file from an earlier run cannot pass the checks.
    const QString recent = GetAppDataFolder(QStringLiteral("Tallowmere")) + QStringLiteral("recent.uld");
    QFile::remove(recent);
    auto session = TableSession(QStringLiteral("T1"));
    session->MiscOptions().SetErrorsToAllow(9);

    EXPECT_TRUE(Run(*session));
    EXPECT_FALSE(QFile::exists(recent)); // not on the command line

    TWindowMode windows;
    EXPECT_TRUE(Run(*session));
    ASSERT_TRUE(QFile::exists(recent));
    // The copy is an ordinary session file with its values in the Convert section, and
    // ErrorsToAllow 9 shows that the options are saved as they stood when the run began.
    const TMyIniFile ini(recent);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Convert"), QStringLiteral("SourceTable")), QStringLiteral("T1"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Convert"), QStringLiteral("ErrorsToAllow"), 0), 9);
    // Neither a backup nor a recent-list entry.
    EXPECT_FALSE(QFile::exists(recent + QStringLiteral(".bak")));
    // Writing the copy does not give the session a file name of its own.
    EXPECT_TRUE(session->FileName().isEmpty());
    EXPECT_TRUE(session->RecentFiles().Items().isEmpty());
}
