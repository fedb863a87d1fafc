// The source options read columns, sample rows and structure of live tables
// and queries of the DB2 stand-in and hand out readers over them.
#include "support/OdbcTestSupport.h"

#include "options/UDB2SourceAccess.h"
#include "options/UQuerySourceOptions.h"
#include "options/UTableSourceOptions.h"
#include "rows/UDataReader.h"
#include "source/UDBConvertObjectFactory.h"
#include "source/UDBLogonBase.h"
#include "source/UDBObjectFactory.h"
#include "source/UDBReader.h"
#include "support/QueryRunCounter.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

class TTestLogon : public TDBLogonBase {
public:
    // Each logon opens its own ODBC connection on construction; the object factory takes ownership
    // of it.
    TTestLogon() : TDBLogonBase(QStringLiteral("DB2")) { FConnection = odbctest::OpenConnection(); }
};

class DB2SourceAccess : public testing::Test {
protected:
    void SetUp() override {
        // The test is skipped when no database host is configured.
        TM_REQUIRE_SERVICE("TALLOWMERE_PG_HOST");
        FDatabase = std::make_unique<TDBObjectFactory>(QStringLiteral("DB2"), std::make_unique<TTestLogon>());
        // The reader factory shares the object factory's connection instead of opening one of its
        // own.
        FReaders.SetConnection(FDatabase->Connection());
        FAccess = std::make_unique<TDB2SourceAccess>(*FDatabase, FReaders);
        // Option classes built in the tests find their database through the current access;
        // TearDown clears it so nothing points at FAccess after it is destroyed.
        TSourceAccess::SetCurrent(FAccess.get());
    }
    void TearDown() override { TSourceAccess::SetCurrent(nullptr); }

    // Each row's values are joined with '|', so a two-column row reads as "1|row 1"; the reader is
    // opened, positioned at index 1 and closed again.
    static QStringList ReadAll(TDataReader &reader) {
        QStringList rows;
        reader.Open();
        for (reader.GotoIndex(1); reader.HasNext(); reader.Next()) {
            QStringList row;
            for (int i = 0; i < reader.ColumnCount(); ++i)
                row.append(reader.Value(i));
            rows.append(row.join(QLatin1Char('|')));
        }
        reader.Close();
        return rows;
    }

    std::unique_ptr<TDBObjectFactory> FDatabase;
    TDBConvertObjectFactory FReaders;
    std::unique_ptr<TDB2SourceAccess> FAccess;
};

TEST_F(DB2SourceAccess, ATableSourceSamplesItsRowsAndReadsTheSelectedColumns) {
    TTableSourceOptions source;
    source.SetSchema(QStringLiteral("SRCTEST"));
    source.SetItemName(QStringLiteral("ROWS10"));
    // Selecting column 1 picks LABEL, so the reader's SQL and the field types name only LABEL,
    // while the sample still holds both origin columns.
    source.SelectColumn(1);
    source.PrepareConvert();
    EXPECT_EQ(source.OriginColumns(), (QStringList{"N", "LABEL"}));
    ASSERT_EQ(source.SampleRows().size(), 10);
    EXPECT_EQ(source.SampleRows().first(), (QStringList{"1", "row 1"}));
    EXPECT_EQ(source.SampleRows().last(), (QStringList{"10", "row 10"}));
    EXPECT_EQ(source.FieldTypeNames(), QStringList{"LABEL=ftString"});
    EXPECT_TRUE(source.GetDescription().contains(QStringLiteral("LABEL=varchar(10)")));

    auto *reader = dynamic_cast<TDBReader *>(source.DataReader());
    ASSERT_NE(reader, nullptr);
    // Schema, table and column names are quoted in the generated SQL.
    EXPECT_EQ(reader->Sql(), QStringLiteral("select \"LABEL\" from \"SRCTEST\".\"ROWS10\""));
    const QStringList rows = ReadAll(*reader);
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows.first(), QStringLiteral("row 1"));
}

TEST_F(DB2SourceAccess, AQueryReadsAllItsColumnsWithoutItsTrailingSemicolon) {
    TQuerySourceOptions query;
    query.QueryOptions().SetSql(
        QStringLiteral("select \"N\", \"LABEL\" from \"SRCTEST\".\"ROWS10\" where \"N\" < 3;"));
    query.PrepareConvert();
    EXPECT_EQ(query.SelectedColumnCount(), 2);
    // The semicolon is dropped before the query runs; "N < 3" leaves two rows with both columns.
    EXPECT_EQ(ReadAll(*query.DataReader()), (QStringList{"1|row 1", "2|row 2"}));
}

// The columns, types and structure of a query come from describing it; only
// showing its data and converting it run it, each once.
TEST_F(DB2SourceAccess, AQueryRunsOnlyToShowItsDataAndOnceForItsConversion) {
    // Runs rises each time the query text is executed, as the checks below trace from 0 to 2.
    TQueryRunCounter counter;
    TQuerySourceOptions query;
    query.QueryOptions().SetSql(QStringLiteral("select \"N\", \"LABEL\", ") + counter.Step() +
                                QStringLiteral(" as \"RUN\" from \"SRCTEST\".\"ROWS10\" order by 1;"));
    // Refresh only describes the query: the columns come back without any run and without sample
    // rows.
    query.Refresh();
    EXPECT_EQ(query.OriginColumns(), (QStringList{"N", "LABEL", "RUN"}));
    EXPECT_TRUE(query.SampleRows().isEmpty());
    EXPECT_EQ(counter.Runs(), 0);

    query.RefreshSample();
    EXPECT_EQ(counter.Runs(), 1);
    ASSERT_EQ(query.SampleRows().size(), 10);
    EXPECT_EQ(query.SampleRows().first(), (QStringList{"1", "row 1", "1"}));
    // A second Refresh of the same text keeps the ten sample rows already fetched.
    query.Refresh();
    EXPECT_EQ(query.SampleRows().size(), 10);

    query.PrepareConvert();
    // The field types come from describing the query, so preparing the conversion leaves the run
    // count at 1.
    EXPECT_EQ(query.FieldTypeNames(), (QStringList{"N=ftInteger", "LABEL=ftString", "RUN=ftLargeint"}));
    EXPECT_EQ(query.SelectedColumnCount(), 3);
    EXPECT_EQ(counter.Runs(), 1);
    // Reading the data is the second and last run.
    EXPECT_EQ(ReadAll(*query.DataReader()).size(), 10);
    EXPECT_EQ(counter.Runs(), 2);

    // Rows of another text are not kept.
    query.QueryOptions().SetSql(QStringLiteral("select \"N\" from \"SRCTEST\".\"ROWS10\""));
    // A new text drops the old sample and describes only its one column.
    query.Refresh();
    EXPECT_EQ(query.OriginColumns(), QStringList{"N"});
    EXPECT_TRUE(query.SampleRows().isEmpty());
}

TEST_F(DB2SourceAccess, SchemaOptionsListTablesAndViews) {
    TSourceSchemaOptions schema;
    schema.SetSourceSchema(QStringLiteral("SRCTEST"));
    schema.LoadTableList();
    EXPECT_TRUE(schema.TableList().contains(QStringLiteral("ORDERS")));
    // Views stay out of the table list until ShowViews is set and the list is loaded again.
    EXPECT_FALSE(schema.TableList().contains(QStringLiteral("ORDERS_VIEW")));
    schema.SetShowViews(true);
    schema.LoadTableList();
    EXPECT_TRUE(schema.TableList().contains(QStringLiteral("ORDERS_VIEW")));
    EXPECT_EQ(FAccess->DatabaseName(), testenv::Env("TALLOWMERE_PG_DATABASE"));
}

} // namespace
