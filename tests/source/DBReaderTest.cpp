/*
 * Tests the DB2 data reader that TDBConvertObjectFactory makes, against a live connection: values
 * handed out as text, row counts, row-limited sample reads, forward-only positioning, refused
 * statements, the fetch buffer from config.ini, and describing a query's columns without running
 * it. SetUp opens a fresh connection and gives it to the factory, so readers must be created after
 * SetUp. TableReader builds a quoted select for a schema and table. Convert walks rows as a
 * conversion loop would, giving each test string rows to compare. Log appenders and the
 * application error handler are global, so each test removes what it adds.
 */
#include "platform/UExceptions.h"
#include "support/OdbcTestSupport.h"

#include "dal/UDBQuery.h"
#include "dal/UDBScript.h"
#include "dal/UDatabaseError.h"
#include "log/ULog.h"
#include "log/UMemoryLogAppender.h"
#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"
#include "source/UDB2Reader.h"
#include "source/UDBConvertObjectFactory.h"
#include "source/UDBReadSettings.h"
#include "support/QueryRunCounter.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class DBReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_PG_HOST");
        // The connection is opened before the factory gets it, because readers from
        // CreateDataReader are opened without being given a connection of their own.
        FConnection = odbctest::OpenConnection();
        FFactory.SetConnection(FConnection.get());
    }

    // Builds a whole-table reader: item type Table, schema and table names, and SQL that
    // double-quotes both names; for example, SRCTEST and ROWS10 give select * from
    // "SRCTEST"."ROWS10".
    std::unique_ptr<TUniDBReader> TableReader(const QString &schema, const QString &table) {
        auto reader = FFactory.CreateDataReader();
        reader->SetItemType("Table");
        reader->SetSchemaName(schema);
        reader->SetTableName(table);
        reader->SetSql("select * from \"" + schema + "\".\"" + table + "\"");
        return reader;
    }

    // The rows the record loop would see: GotoIndex(1), then every column of
    // every row while HasNext and RowIndex within TotalRows.
    static QList<QStringList> Convert(TDataReader &reader) {
        QList<QStringList> rows;
        reader.GotoIndex(1);
        // A TotalRows below zero means the count is unknown, so only HasNext ends the loop; with a
        // count of 4, RowIndex 1 through 4 are read.
        while (reader.HasNext() && (reader.TotalRows() < 0 || reader.RowIndex() <= reader.TotalRows())) {
            QStringList row;
            // FilteredValue is read for every column, so each row list has ColumnCount entries.
            for (int i = 0; i < reader.ColumnCount(); ++i)
                row << reader.FilteredValue(i);
            rows << row;
            reader.Next();
        }
        return rows;
    }

    // FConnection owns the connection; the factory only receives its raw pointer in SetUp.
    TDBConvertObjectFactory FFactory;
    std::unique_ptr<TDBConnection> FConnection;
};

} // namespace

TEST_F(DBReaderTest, DB2ReaderHandsOutEveryValueAsText) {
    auto reader = TableReader("SRCTEST", "ALLTYPES");
    // The factory must return the DB2 subclass, not a plain TUniDBReader.
    ASSERT_NE(dynamic_cast<TDB2Reader *>(reader.get()), nullptr);
    // Ordering by ID fixes the row order, so rows[0] holds the filled values and rows[1] holds the
    // row whose columns after the first are all empty.
    reader->SetSql(reader->Sql() + " order by \"ID\"");
    reader->Open();
    EXPECT_EQ(reader->TotalRows(), 4);
    EXPECT_EQ(reader->ColumnCount(), 12);
    EXPECT_EQ(reader->FieldName(3), "PRICE");
    const QList<QStringList> rows = Convert(*reader);
    ASSERT_EQ(rows.size(), 4);
    // mid(3) skips the first three columns; the rest show how decimals, floats, non-ASCII text,
    // space-padded fixed-width text, dates, times, timestamps and binary come out as text.
    EXPECT_EQ(rows[0].mid(3),
              (QStringList{"1234567.50", "2.5", QStringLiteral("Grüße ✓"), "AB  ", "short note", "2024-02-29",
                           "13:45:07", "2024-02-29 13:45:07.123", "0AFF"}));
    // Null columns come out as empty strings, so the eleven columns after the first are all empty.
    EXPECT_EQ(rows[1].mid(1), QStringList(11, QString()));
    reader->Close();
    // Close resets both the row count and the column count to zero.
    EXPECT_EQ(reader->TotalRows(), 0);
    EXPECT_EQ(reader->ColumnCount(), 0);
}

TEST_F(DBReaderTest, SampleReadOfATableLimitsTheRowsAndOfAQueryReadsItWhole) {
    auto reader = TableReader("SRCTEST", "BIG100K");
    // OpenFirst on a table appends the dialect's row limit to the SQL, and the count then reflects
    // that limit.
    reader->OpenFirst(10);
    EXPECT_EQ(reader->Sql(), "select * from \"SRCTEST\".\"BIG100K\" fetch first 10 rows only");
    EXPECT_EQ(reader->TotalRows(), 10);
    EXPECT_EQ(reader->ColumnCount(), 6);
    int rows = 0;
    // The cap of 20 keeps the loop bounded if HasNext never turns false, while still showing that
    // 10 is the real end.
    for (; reader->HasNext() && rows < 20; reader->Next())
        ++rows;
    EXPECT_EQ(rows, 10);
    reader->Close();

    reader->SetItemType("Query");
    reader->SetSql("select \"N\" from \"SRCTEST\".\"ROWS10\" order by 1;");
    // For a Query, the SQL is kept exactly as given, trailing semicolon included, and the limit of
    // 3 is not applied: all 10 rows are read.
    reader->OpenFirst(3);
    EXPECT_EQ(reader->Sql(), "select \"N\" from \"SRCTEST\".\"ROWS10\" order by 1;");
    // A query is not counted before its rows are read.
    EXPECT_EQ(reader->TotalRows(), -1);
    EXPECT_EQ(Convert(*reader).size(), 10);
}

TEST_F(DBReaderTest, QueryWithATrailingSemicolonIsRead) {
    auto reader = FFactory.CreateDataReader();
    reader->SetItemType("Query");
    // The trailing semicolon stays in the SQL and the open still succeeds; N > 7 leaves rows 8 to
    // 10.
    reader->SetSql("select \"N\", \"LABEL\" from \"SRCTEST\".\"ROWS10\" where \"N\" > 7 order by 1;");
    reader->Open();
    EXPECT_EQ(Convert(*reader), (QList<QStringList>{{"8", "row 8"}, {"9", "row 9"}, {"10", "row 10"}}));
}

// A statement the database refuses fails the open, whether a sample read or
// the conversion's open: a reader that went on without fields would pass
// for an empty source.
TEST_F(DBReaderTest, AStatementTheDatabaseRefusesFailsTheOpenNamingIt) {
    // Statement is the text the error must name: for the sample read it is the SQL with the row
    // limit appended, and for the query it is the SQL as set.
    struct TCase {
        const char *Name;
        const char *ItemType;
        bool Sample;
        QString Statement;
    };
    const TCase cases[] = {
        {"the sample read of a table", "Table", true,
         "select * from \"SRCTEST\".\"NO_SUCH_TABLE\" fetch first 10 rows only"},
        {"the open of a query", "Query", false, "select * from \"SRCTEST\".\"NO_SUCH_TABLE\""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh appender on the global logger captures what the open logs; it is removed before
        // the assertions that read it.
        TMemoryLogAppender global;
        TLog::GetLogger().AddAppender(&global);
        auto reader = FFactory.CreateDataReader();
        reader->SetItemType(c.ItemType);
        reader->SetSql("select * from \"SRCTEST\".\"NO_SUCH_TABLE\"");
        try {
            if (c.Sample)
                reader->OpenFirst(10);
            else
                reader->Open();
            // Reaching this line means the open returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError &error) {
            // The message starts with the statement that ran and a CRLF, followed by the
            // database's own error text.
            EXPECT_TRUE(error.Message().startsWith("Run sql error: " + c.Statement + "\r\n"))
                << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains("NO_SUCH_TABLE\" does not exist"))
                << error.Message().toStdString();
        }
        TLog::GetLogger().RemoveAppender(&global);
        // The failed open leaves the reader with no columns and nothing to read.
        EXPECT_EQ(reader->ColumnCount(), 0);
        EXPECT_FALSE(reader->HasNext());
        // Only the query's open is checked for the script error line in the global log.
        if (!c.Sample) {
            EXPECT_TRUE(global.GetText().contains("Script Error: " + c.Statement + "\r\n"));
        }
    }
}

TEST_F(DBReaderTest, GotoIndexReadsAndDiscardsRowsForwardOnly) {
    auto reader = TableReader("SRCTEST", "ROWS10");
    // Ordering by N makes row i hold N = i, so RowIndex and Value(0) can be checked against each
    // other.
    reader->SetSql(reader->Sql() + " order by \"N\"");
    reader->Open();
    reader->GotoIndex(4);
    EXPECT_EQ(reader->RowIndex(), 4);
    EXPECT_EQ(reader->Value(0), "4");
    // Asking for an earlier row is ignored: the reader stays on row 4.
    reader->GotoIndex(2);
    EXPECT_EQ(reader->RowIndex(), 4);
    // Asking for a row past the 10 rows reads to the end, leaving HasNext false.
    reader->GotoIndex(11);
    EXPECT_FALSE(reader->HasNext());
    // Once at the end, any GotoIndex raises EError with "Query is end"; the inner catch checks the
    // text, then rethrows so EXPECT_THROW sees it.
    EXPECT_THROW(
        {
            try {
                reader->GotoIndex(1);
            } catch (const EError &error) {
                EXPECT_EQ(error.Message(), "Query is end");
                throw;
            }
        },
        EError);
    // A reader that was never opened refuses GotoIndex with a different message.
    auto unopened = TableReader("SRCTEST", "ROWS10");
    try {
        unopened->GotoIndex(1);
        FAIL() << "no error";
    } catch (const EError &error) {
        EXPECT_EQ(error.Message(), "Query is not active");
    }
}

TEST_F(DBReaderTest, FailedCountIsUnknownNotZeroAndAllRowsAreStillRead) {
    // SHOW runs alone but not inside the count statement a table gets.
    for (const bool db2 : {true, false}) {
        TMemoryLogAppender global;
        TLog::GetLogger().AddAppender(&global);
        // When db2 is true the factory's DB2 reader is used; when false, a plain TUniDBReader is
        // given the same connection.
        std::unique_ptr<TUniDBReader> reader =
            db2 ? FFactory.CreateDataReader() : std::make_unique<TUniDBReader>();
        reader->SetConnection(FConnection.get());
        reader->SetItemType("Table");
        reader->SetSql("show server_version");
        reader->Open();
        TLog::GetLogger().RemoveAppender(&global);
        EXPECT_EQ(reader->TotalRows(), -1) << "DB2 reader " << db2;
        EXPECT_EQ(Convert(*reader).size(), 1) << "DB2 reader " << db2;
        // Both readers report a count of -1 and still read the single row, but only the plain
        // reader logs a failed count statement, in the select count(1) from (...) a form its
        // CountSql builds.
        EXPECT_EQ(
            global.GetText().contains("count query error: select count(1) from (show server_version) a\r\n"),
            !db2);
    }
}

TEST_F(DBReaderTest, ReadBufferGovernsTheReaderOnEveryOpen) {
    TMyIniFile ini(GetAppDataFolder("Tallowmere") + "config.ini");
    // Writes ReadBuffer 200 under DBRead in the app's config.ini and reloads the settings, so
    // readers created afterwards take that value.
    ini.WriteString("DBRead", "ReadBuffer", "200");
    TDBReadSettings::Reload();
    auto reader = TableReader("SRCTEST", "ROWS10");
    // The reader already has the buffer when created, before any open.
    EXPECT_EQ(reader->FetchRows(), 200);
    reader->OpenFirst(5);
    // The query behind the sample read uses the same buffer.
    EXPECT_EQ(reader->Query().FetchRows(), 200);
    reader->Close();
    // A second open after Close keeps the buffer on both the reader and its query.
    reader->Open();
    EXPECT_EQ(reader->FetchRows(), 200);
    EXPECT_EQ(reader->Query().FetchRows(), 200);
    // Removing the key and reloading lets later tests see the default again.
    ini.DeleteKey("DBRead", "ReadBuffer");
    TDBReadSettings::Reload();
}

TEST_F(DBReaderTest, FieldNamesAreKeptFromTheFirstOpenUntilClose) {
    auto reader = TableReader("SRCTEST", "ROWS10");
    reader->Open();
    EXPECT_EQ(reader->FieldNames(), (QStringList{"N", "LABEL"}));
    // Opening again without Close keeps the first field list, even though the new SQL selects only
    // N.
    reader->SetSql("select \"N\" from \"SRCTEST\".\"ROWS10\"");
    reader->Open();
    EXPECT_EQ(reader->FieldNames(), (QStringList{"N", "LABEL"}));
    reader->Close();
    // Close clears the kept list, so the next open takes N alone.
    reader->Open();
    EXPECT_EQ(reader->FieldNames(), QStringList{"N"});
}

// Learning a query's columns never runs it; its conversion runs it once, with
// no count statement (which would run it again) before its rows.
TEST_F(DBReaderTest, AQueryIsDescribedWithoutRunningAndRunsOnceForItsConversion) {
    // Step returns an expression placed in the select list; Runs is expected to grow by one each
    // time the statement really runs.
    TQueryRunCounter counter;
    auto reader = FFactory.CreateDataReader();
    reader->SetItemType("Query");
    reader->SetSql("select \"N\", " + counter.Step() + " as \"RUN\" from \"SRCTEST\".\"ROWS10\" order by 1");
    for (const bool runFollows : {false, true}) {
        // Both values of runFollows describe the two columns with their types, and neither leaves
        // open columns on the reader.
        reader->DescribeColumns(runFollows);
        QStringList columns;
        for (const TUniDBReader::TColumn &column : reader->DescribedColumns())
            columns << column.Name + '=' + TFieldTypes::Name(column.Type);
        EXPECT_EQ(columns, (QStringList{"N=ftInteger", "RUN=ftLargeint"})) << "run follows " << runFollows;
        EXPECT_EQ(reader->ColumnCount(), 0);
    }
    // Describing twice ran nothing.
    EXPECT_EQ(counter.Runs(), 0);
    reader->Open();
    // A count of -1 shows that no count statement ran before the rows.
    EXPECT_EQ(reader->TotalRows(), -1);
    const QList<QStringList> rows = Convert(*reader);
    ASSERT_EQ(rows.size(), 10);
    // The RUN value of 1 on the last row, and Runs of 1 after Close, both show a single run.
    EXPECT_EQ(rows.last(), (QStringList{"10", "1"}));
    reader->Close();
    EXPECT_EQ(counter.Runs(), 1);
}

// Declarations before the select must run before it can be described: the
// text runs once, and the conversion that follows reads that same result.
TEST_F(DBReaderTest, ATextOfSeveralStatementsRunsOnceForItsColumnsAndItsConversion) {
    TQueryRunCounter counter;
    auto reader = FFactory.CreateDataReader();
    reader->SetItemType("Query");
    reader->SetSql("drop table if exists src_declared; create temporary table src_declared as select "
                   "generate_series(1, 3) as n; select n as \"N\", " +
                   counter.Step() + " as \"RUN\" from src_declared order by 1");
    // With true, the text runs once and its result is kept for the Open that follows.
    reader->DescribeColumns(true);
    ASSERT_EQ(reader->DescribedColumns().size(), 2);
    EXPECT_EQ(reader->DescribedColumns().first().Name, "N");
    reader->Open();
    // generate_series(1, 3) gives three rows, each carrying RUN 1 from that one run.
    EXPECT_EQ(Convert(*reader), (QList<QStringList>{{"1", "1"}, {"2", "1"}, {"3", "1"}}));
    reader->Close();
    EXPECT_EQ(counter.Runs(), 1);

    // Without a conversion to follow, the result is not kept.
    reader->DescribeColumns(false);
    EXPECT_EQ(reader->DescribedColumns().size(), 2);
    EXPECT_EQ(reader->ColumnCount(), 0);
    // With false, describing runs the text again, and the following Open runs it a third time.
    EXPECT_EQ(counter.Runs(), 2);
    reader->Open();
    EXPECT_EQ(Convert(*reader).size(), 3);
    EXPECT_EQ(counter.Runs(), 3);
}

TEST_F(DBReaderTest, ARefusedQueryFailsItsConversionNamingItAndIsOnlyReportedOtherwise) {
    const QString sql = "select \"N\" frm \"SRCTEST\".\"ROWS10\"";
    auto reader = FFactory.CreateDataReader();
    reader->SetItemType("Query");
    reader->SetSql(sql);
    try {
        // With a conversion to follow, a refused statement throws EDatabaseError, naming the SQL
        // and carrying the server's SQLSTATE.
        reader->DescribeColumns(true);
        FAIL() << "no error";
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.Message().startsWith("Run sql error: " + sql + "\r\n"))
            << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains("syntax error")) << error.Message().toStdString();
        EXPECT_EQ(error.SqlState(), "42601");
    }

    // Without a conversion, the same failure goes to the application error handler and the cmdline
    // logger instead of throwing; both are global and are reset right after.
    TMemoryLogAppender cmdline;
    TLog::GetLogger("cmdline").AddAppender(&cmdline);
    QStringList handled;
    TDBScript::SetApplicationErrorHandler([&](const EError &error) { handled << error.Message(); });
    EXPECT_NO_THROW(reader->DescribeColumns(false));
    TDBScript::SetApplicationErrorHandler(nullptr);
    TLog::GetLogger("cmdline").RemoveAppender(&cmdline);
    // The failed describe leaves no columns, and the handler received exactly one error.
    EXPECT_TRUE(reader->DescribedColumns().isEmpty());
    EXPECT_EQ(handled.size(), 1);
    EXPECT_TRUE(cmdline.GetText().contains("Run sql error: " + sql + "\r\n"))
        << cmdline.GetText().toStdString();
}

// A statement that returns no rows may write: only its conversion runs it, once.
TEST_F(DBReaderTest, AStatementWithoutColumnsRunsOnlyForItsConversion) {
    // The temporary table lives on the fixture's connection, which the factory's readers also use,
    // so the count sees the reader's insert.
    TDBQuery setup(FConnection.get());
    setup.SetSql("create temporary table src_written (n integer)");
    setup.Execute();
    const auto written = [&] {
        TDBQuery count(FConnection.get());
        count.SetSql("select count(*) from src_written");
        count.Open();
        return count.FieldText(0);
    };
    auto reader = FFactory.CreateDataReader();
    reader->SetItemType("Query");
    reader->SetSql("insert into src_written values (1)");
    // Describing without a conversion to follow does not run the insert, so the table still holds
    // 0 rows.
    reader->DescribeColumns(false);
    EXPECT_TRUE(reader->DescribedColumns().isEmpty());
    EXPECT_EQ(written(), "0");
    // Describing with a conversion to follow, then Open, runs the insert exactly once, and it
    // hands out no rows.
    reader->DescribeColumns(true);
    reader->Open();
    EXPECT_FALSE(reader->HasNext());
    reader->Close();
    EXPECT_EQ(written(), "1");
}
