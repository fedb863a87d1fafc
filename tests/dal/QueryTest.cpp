/*
 * Runs TDBQuery and TDBConnection against a PostgreSQL test database, mostly over the SRCTEST
 * tables. The tests fix how rows are fetched, turned into text, described and moved through.
 * ReadAll opens a statement, walks it forward and collects each field's text per row. Other tests
 * call Open, Describe, Execute, MoveTo and RecordCount directly. Describe gives fields without
 * running the statement, Execute serves statements without a result, and driver diagnostics arrive
 * as EDatabaseError carrying the SQL state.
 */
#include "support/OdbcTestSupport.h"

#include "dal/UDBQuery.h"
#include "dal/UDatabaseError.h"
#include "support/QueryRunCounter.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Checks TALLOWMERE_PG_HOST before the shared connection is opened for each test.
        TM_REQUIRE_SERVICE("TALLOWMERE_PG_HOST");
        FConnection = odbctest::OpenConnection();
    }

    // Every value text of the rows of sql, read with fetchRows rows per fetch.
    QList<QStringList> ReadAll(const QString &sql, int fetchRows = 50) {
        TDBQuery query(FConnection.get());
        // Fetch size is the number of rows one fetch brings, and the text read must not depend on
        // it.
        query.SetFetchRows(fetchRows);
        query.SetSql(sql);
        query.Open();
        QList<QStringList> rows;
        while (!query.Eof()) {
            QStringList row;
            for (int i = 0; i < query.FieldCount(); ++i)
                row << query.FieldText(i);
            rows << row;
            // RecNo counts from 1: after the first row is stored, rows.size() is 1 and RecNo must
            // be 1.
            EXPECT_EQ(query.RecNo(), rows.size());
            query.Next();
        }
        return rows;
    }

    std::unique_ptr<TDBConnection> FConnection;
};

} // namespace

TEST_F(QueryTest, EveryColumnTypeHasItsFixedValueText) {
    const QList<QStringList> rows =
        ReadAll(QStringLiteral("select * from \"SRCTEST\".\"ALLTYPES\" order by \"ID\""));
    ASSERT_EQ(rows.size(), 4);
    // The BIGINT 9007199254740993 is 2^53 + 1, which a double cannot hold, so it must arrive
    // exact. The DECIMAL keeps two scale digits, fixed-width CODE is space-padded to AB followed
    // by two spaces, and binary DATA is upper-case hex.
    EXPECT_EQ(rows[0], (QStringList{"1", "-12", "9007199254740993", "1234567.50", "2.5",
                                    QStringLiteral("Grüße ✓"), "AB  ", "short note", "2024-02-29", "13:45:07",
                                    "2024-02-29 13:45:07.123", "0AFF"}));
    // Every column but ID reads as empty text in row 2.
    EXPECT_EQ(rows[1], (QStringList{"2", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(rows[2][3], "-0.05");
    EXPECT_EQ(rows[2][4], "-1e-300");
    // 12 characters repeated 20000 times make 240,000 characters, which must arrive whole.
    EXPECT_EQ(rows[2][7], QStringLiteral("Large text. ").repeated(20000));
    EXPECT_EQ(rows[2][8], "0001-01-01");
    // A timestamp shows three fraction digits even when they are zero.
    EXPECT_EQ(rows[2][10], "1999-12-31 23:59:59.000");
    // A zero-length binary reads as empty text, while the one-byte zero value below reads as 00.
    EXPECT_EQ(rows[2][11], "");
    EXPECT_EQ(rows[3][3], "0.00");
    EXPECT_EQ(rows[3][10], "2000-01-01 00:00:00.500");
    EXPECT_EQ(rows[3][11], "00");
}

TEST_F(QueryTest, NullAndEmptyTextAreTheSameTextButNullIsReported) {
    TDBQuery query(FConnection.get());
    query.SetSql(QStringLiteral(
        "select \"NAME\" from \"SRCTEST\".\"ALLTYPES\" where \"ID\" in (2, 3) order by \"ID\""));
    query.Open();
    // ID 2 has a NULL NAME and ID 3 an empty one. Both read as empty text, and only IsNull tells
    // them apart.
    EXPECT_TRUE(query.IsNull(0));
    query.Next();
    EXPECT_FALSE(query.IsNull(0));
    EXPECT_EQ(query.FieldText(0), "");
}

TEST_F(QueryTest, ForwardOnlyReadingDeliversEveryRowOnceWhateverTheRowsPerFetch) {
    QList<QStringList> expected;
    for (int n = 1; n <= 10; ++n)
        expected << QStringList{QString::number(n), QStringLiteral("row %1").arg(n)};
    // A fetch size of 1 fetches row by row, and 3 leaves a last fetch of one row. With 10 the last
    // fetch ends exactly on the last row, and 11 or more asks for more rows than exist.
    for (const int fetchRows : {1, 3, 10, 11, 50, 65535}) {
        EXPECT_EQ(ReadAll(QStringLiteral("select * from \"SRCTEST\".\"ROWS10\" order by \"N\""), fetchRows),
                  expected)
            << fetchRows << " rows per fetch";
    }
}

TEST_F(QueryTest, LargeObjectColumnsAreReadRowByRowWithTheOtherColumns) {
    // Seven rows per fetch, with NOTE and DATA as large objects read together with the plain ID
    // and STAMP.
    const QList<QStringList> rows = ReadAll(
        QStringLiteral(
            "select \"ID\", \"NOTE\", \"DATA\", \"STAMP\" from \"SRCTEST\".\"ALLTYPES\" order by \"ID\""),
        7);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], (QStringList{"1", "short note", "0AFF", "2024-02-29 13:45:07.123"}));
    EXPECT_EQ(rows[2][1].size(), 12 * 20000);
}

TEST_F(QueryTest, ValueLongerThanTheDescribedSizeIsReadWhole) {
    const QList<QStringList> rows = ReadAll(
        QStringLiteral("select n, repeat('x', n * 700)::varchar as v from generate_series(1, 5) n"), 2);
    ASSERT_EQ(rows.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rows[i][1], QString(700 * (i + 1), u'x'));
}

TEST_F(QueryTest, FieldTypesFollowTheUnicodeOption) {
    const QString sql =
        QStringLiteral("select \"ID\", \"SMALLV\", \"BIGV\", \"PRICE\", \"RATE\", \"NAME\", \"CODE\", "
                       "\"NOTE\", \"DAY\", \"CLOCK\", \"STAMP\" from \"SRCTEST\".\"ALLTYPES\"");
    const QStringList narrow{"ftInteger",   "ftSmallint", "ftLargeint", "ftFMTBcd", "ftFloat",    "ftString",
                             "ftFixedChar", "ftMemo",     "ftDate",     "ftTime",   "ftTimeStamp"};
    for (const bool unicode : {false, true}) {
        auto connection = odbctest::OpenConnection(unicode);
        TDBQuery query(connection.get());
        query.SetSql(sql);
        query.Open();
        QStringList names;
        for (int i = 0; i < query.FieldCount(); ++i)
            names << TFieldTypes::Name(query.Field(i).DataType());
        // Indices 5 to 7 are NAME, CODE and NOTE. Only these character columns turn wide with
        // unicode.
        QStringList expected = narrow;
        if (unicode) {
            expected[5] = "ftWideString";
            expected[6] = "ftFixedWideChar";
            expected[7] = "ftWideMemo";
        }
        EXPECT_EQ(names, expected) << "unicode " << unicode;
    }
}

// Preparing gives the fields an open result would have, whatever their type,
// and the statement's effects never happen.
TEST_F(QueryTest, DescribingAStatementGivesItsFieldsWithoutRunningIt) {
    // counter.Step() goes into the select list, and Runs() shows how many times the statement ran.
    TQueryRunCounter counter;
    const QString sql = QStringLiteral("select \"ID\", \"SMALLV\", \"BIGV\", \"PRICE\", \"RATE\", \"NAME\", "
                                       "\"CODE\", \"NOTE\", \"DAY\", \"CLOCK\", \"STAMP\", \"DATA\", ") +
                        counter.Step() + QStringLiteral(" as \"RUN\" from \"SRCTEST\".\"ALLTYPES\"");
    const auto fields = [](const TDBQuery &query) {
        QStringList list;
        for (int i = 0; i < query.FieldCount(); ++i) {
            const TDBField &f = query.Field(i);
            list << QStringLiteral("%1 %2 %3 %4,%5 %6")
                        .arg(f.Name(), TFieldTypes::Name(f.DataType()))
                        .arg(f.SqlType())
                        .arg(f.Size())
                        .arg(f.Scale())
                        .arg(f.Nullable());
        }
        return list;
    };
    for (const bool unicode : {false, true}) {
        auto connection = odbctest::OpenConnection(unicode);
        TDBQuery described(connection.get());
        described.SetSql(sql);
        described.Describe();
        // The count is shared across both passes. Describe leaves it at 0 and Open makes it 1,
        // then in the unicode pass Describe keeps 1 and Open makes 2, so Describe never ran the
        // statement.
        EXPECT_EQ(counter.Runs(), unicode ? 1 : 0);
        // A described query has fields but no rows: it is not active, it is at Eof and RecNo is 0.
        EXPECT_FALSE(described.Active());
        EXPECT_TRUE(described.Eof());
        EXPECT_EQ(described.RecNo(), 0);
        // Twelve table columns plus RUN make 13.
        ASSERT_EQ(described.FieldCount(), 13);
        EXPECT_EQ(described.Field(12).Name(), "RUN");

        TDBQuery opened(connection.get());
        opened.SetSql(sql);
        opened.Open();
        EXPECT_EQ(counter.Runs(), unicode ? 2 : 1);
        // Name, type, SQL type, size, scale and nullability of each described field must equal
        // those of the opened result.
        EXPECT_EQ(fields(described), fields(opened)) << "unicode " << unicode;
    }
}

TEST_F(QueryTest, DescribingARefusedStatementFailsWithTheDriversMessage) {
    const struct {
        QString Sql;
        QString State;
        QString Text;
    } cases[] = {
        {QStringLiteral("selec 1"), QStringLiteral("42601"), QStringLiteral("syntax error")},
        {QStringLiteral("select * from \"SRCTEST\".\"NO_SUCH_TABLE\""), QStringLiteral("42P01"),
         QStringLiteral("NO_SUCH_TABLE")},
    };
    for (const auto &c : cases) {
        TDBQuery query(FConnection.get());
        query.SetSql(c.Sql);
        try {
            // A refused statement throws with the server's state: 42601 for a syntax error and
            // 42P01 for a missing table. It leaves no fields and no active result behind.
            query.Describe();
            ADD_FAILURE() << "no error for " << c.Sql.toStdString();
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(error.SqlState(), c.State);
            EXPECT_TRUE(error.Message().contains(c.Text)) << error.Message().toStdString();
        }
        EXPECT_EQ(query.FieldCount(), 0);
        EXPECT_FALSE(query.Active());
    }
}

TEST_F(QueryTest, DescribingAStatementWithoutRowsNeitherRunsItNorGivesFields) {
    TDBQuery query(FConnection.get());
    query.SetSql(QStringLiteral("create temporary table dal_described (n integer)"));
    query.Execute();
    query.SetSql(QStringLiteral("insert into dal_described values (1)"));
    // Had Describe run the insert, the count below would read 1 instead of 0.
    query.Describe();
    EXPECT_EQ(query.FieldCount(), 0);
    query.SetSql(QStringLiteral("select count(*) from dal_described"));
    query.Open();
    EXPECT_EQ(query.FieldText(0), "0");
}

TEST_F(QueryTest, TwoWayQueryMovesBackAndToAnyRow) {
    TDBQuery query(FConnection.get());
    // A two-way query needs SetUniDirectional(false) before Open.
    query.SetUniDirectional(false);
    query.SetFetchRows(4);
    query.SetSql(QStringLiteral("select \"N\" from \"SRCTEST\".\"ROWS10\" order by \"N\""));
    query.Open();
    // MoveTo is 1-based, so row 9 holds N = 9. With 4 rows per fetch the moves cross fetch
    // boundaries both ways.
    query.MoveTo(9);
    EXPECT_EQ(query.FieldText(0), "9");
    query.Prior();
    query.Prior();
    EXPECT_EQ(query.RecNo(), 7);
    EXPECT_EQ(query.FieldText(0), "7");
    query.MoveTo(2);
    EXPECT_EQ(query.FieldText(0), "2");
    query.First();
    EXPECT_EQ(query.FieldText(0), "1");
    query.MoveTo(10);
    // Next from the last row sets Eof but leaves RecNo at 10.
    query.Next();
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(query.RecNo(), 10);
}

TEST_F(QueryTest, ForwardOnlyQueryRefusesToMoveBack) {
    TDBQuery query(FConnection.get());
    query.SetSql(QStringLiteral("select \"N\" from \"SRCTEST\".\"ROWS10\" order by \"N\""));
    query.Open();
    // Moving forward with MoveTo works on a forward-only query, but going back from 4 to 2 throws.
    query.MoveTo(4);
    EXPECT_EQ(query.FieldText(0), "4");
    EXPECT_THROW(query.MoveTo(2), EDatabaseError);
}

TEST_F(QueryTest, RecordCountComesFromACountStatementOrFromTheRowsFetched) {
    TDBQuery query(FConnection.get());
    query.SetFetchRows(10);
    query.SetSql(QStringLiteral("select * from \"SRCTEST\".\"ORDERS\""));
    query.Open();
    // Without a count statement, RecordCount is the rows fetched so far: one fetch of 10 out of
    // 25.
    EXPECT_EQ(query.RecordCount(), 10);
    // With QueryRecCount set, the next Open gets the full count of 25 from the server.
    query.SetQueryRecCount(true);
    query.Open();
    EXPECT_EQ(query.RecordCount(), 25);
    // An order by clause does not change the count.
    query.SetSql(QStringLiteral("select * from \"SRCTEST\".\"ORDERS\" order by 1"));
    query.Open();
    EXPECT_EQ(query.RecordCount(), 25);
}

TEST_F(QueryTest, DriverDiagnosticsBecomeDatabaseErrorsWithSqlState) {
    TDBQuery query(FConnection.get());
    query.SetSql(QStringLiteral("select * from \"SRCTEST\".\"NO_SUCH_TABLE\""));
    try {
        query.Open();
        FAIL() << "no error";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.SqlState(), "42P01");
        EXPECT_TRUE(error.Message().contains("NO_SUCH_TABLE")) << error.Message().toStdString();
    }
    // After the failed Open the query is closed and at Eof.
    EXPECT_FALSE(query.Active());
    EXPECT_TRUE(query.Eof());
}

TEST_F(QueryTest, StatementsWithoutRowsReportTheRowsAffected) {
    TDBQuery query(FConnection.get());
    query.SetSql(QStringLiteral("create temporary table dal_affected (n integer)"));
    query.Execute();
    query.SetSql(QStringLiteral("insert into dal_affected select generate_series(1, 7)"));
    query.Execute();
    // Execute runs a statement without rows and leaves the query inactive.
    EXPECT_FALSE(query.Active());
    // RowsAffected is 7 for the seven inserted values and 0 when the delete matches nothing.
    EXPECT_EQ(query.RowsAffected(), 7);
    query.SetSql(QStringLiteral("delete from dal_affected where n > 100"));
    query.Execute();
    EXPECT_EQ(query.RowsAffected(), 0);
}

TEST(ConnectionTest, UnknownDatabaseFailsWithTheDriversMessage) {
    TM_REQUIRE_SERVICE("TALLOWMERE_PG_HOST");
    auto connection = odbctest::MakeConnection();
    // The name carries ;DATABASE= and a closing brace. Brace quoting keeps all of it one database
    // name that does not exist, so the real name inside it is not used.
    connection->SetDatabase(QStringLiteral("no_such_database;DATABASE=") + connection->Database() + u'}');
    EXPECT_THROW(connection->Open(), EDatabaseError);
    EXPECT_FALSE(connection->Connected());
    // Handle throws while the connection is not open.
    EXPECT_THROW(connection->Handle(), EDatabaseError);
}

TEST(ConnectionTest, OpensWithTheTemplateAndReportsTheServerVersion) {
    TM_REQUIRE_SERVICE("TALLOWMERE_PG_HOST");
    auto connection = odbctest::OpenConnection();
    EXPECT_TRUE(connection->Connected());
    EXPECT_FALSE(connection->ServerVersion().isEmpty());
    // Close then Open on the same object must connect again.
    connection->Close();
    EXPECT_FALSE(connection->Connected());
    connection->Open();
    EXPECT_TRUE(connection->Connected());
}

// Timestamps always carry three fraction digits, cut rather than rounded: .999999 gives .999 and
// .000250 gives .000. Times show three digits only when there is a fraction, so 00:00:00 has none.
TEST_F(QueryTest, DatesTimesAndTimestampsHaveOneShapeWhateverTheFraction) {
    const struct {
        QString expression;
        QString text;
    } cases[] = {
        {"timestamp '2026-03-01 08:00:00.000250'", "2026-03-01 08:00:00.000"},
        {"timestamp '2026-03-01 08:00:00.999999'", "2026-03-01 08:00:00.999"},
        {"timestamp '2026-03-01 08:00:00'", "2026-03-01 08:00:00.000"},
        {"timestamp '2026-03-01 08:00:00.1'", "2026-03-01 08:00:00.100"},
        {"time '23:59:59.999'", "23:59:59.999"},
        {"time '10:11:12.5'", "10:11:12.500"},
        {"time '00:00:00'", "00:00:00"},
        {"date '2024-02-29'", "2024-02-29"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadAll("select " + c.expression), QList<QStringList>{{c.text}})
            << c.expression.toStdString();
}
