/*
 * Tests TDBTableStruct with a DB2 factory whose logon holds an open connection. For a table it
 * fills field names and types from the catalog plus a select that returns no rows, and for a query
 * it describes the statement without running it. SetUp links the struct to the factory, so
 * FillStruct and FillStructFromSql work through that factory. Info-level log lines trace the steps
 * FillStruct takes, in order.
 */
#include "support/OdbcTestSupport.h"

#include "log/ULog.h"
#include "log/UMemoryLogAppender.h"
#include "source/UDBLogonBase.h"
#include "source/UDBObjectFactory.h"
#include "source/UDBTableStruct.h"
#include "support/QueryRunCounter.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

class TTestLogon : public TDBLogonBase {
public:
    TTestLogon() : TDBLogonBase("DB2") { FConnection = odbctest::OpenConnection(); }
};

class TableStructTest : public ::testing::Test {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_PG_HOST");
        FFactory = std::make_unique<TDBObjectFactory>("DB2", std::make_unique<TTestLogon>());
        FStruct.SetFactory(FFactory.get());
    }

    // FFactory is declared before FStruct, so FStruct is destroyed first, while the factory it was
    // given still exists.
    std::unique_ptr<TDBObjectFactory> FFactory;
    TDBTableStruct FStruct;
};

} // namespace

TEST_F(TableStructTest, TableStructureFromTheCatalogAndAStatementWithoutRows) {
    EXPECT_EQ(FStruct.DBType(), "DB2");
    TMemoryLogAppender log;
    // The appender is set to Info so the FillStruct trace lines are captured.
    log.Level = TLogLevel::Info;
    TLog::GetLogger().AddAppender(&log);
    // Clear runs before the names are set, so nothing from an earlier fill remains.
    FStruct.Clear();
    FStruct.SchemaName = "SRCTEST";
    FStruct.TableName = "ORDERS";
    FStruct.FillStruct();
    TLog::GetLogger().RemoveAppender(&log);
    const QStringList lines = log.Lines().filter("TDBTableStruct.FillStruct");
    // FillStruct logs three steps in order: the DB type, the catalog read of column types, then
    // the where 1=0 select that gives names and types without rows.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith("TDBTableStruct.FillStruct, DBType: DB2"));
    EXPECT_TRUE(lines[1].endsWith("TDBTableStruct.FillStruct, GetFieldDBTypes: SRCTEST.ORDERS"));
    EXPECT_TRUE(lines[2].endsWith("TDBTableStruct.FillStruct, FetchFieldNamesAndTypes: select * from "
                                  "\"SRCTEST\".\"ORDERS\" where 1=0"));
    EXPECT_EQ(FStruct.FieldNames, (QStringList{"ORDER_ID", "CUSTOMER", "AMOUNT", "REGION", "CREATED"}));
    EXPECT_TRUE(FStruct.FieldDBTypes.contains("AMOUNT=decimal(9,2)"));
    // REGION is left out, so FieldTypeNames lists only the four selected columns, in that order.
    FStruct.SetSelectedFieldNames({"ORDER_ID", "CUSTOMER", "AMOUNT", "CREATED"});
    EXPECT_EQ(FStruct.FieldTypeNames(), (QStringList{"ORDER_ID=ftInteger", "CUSTOMER=ftString",
                                                     "AMOUNT=ftFMTBcd", "CREATED=ftTimeStamp"}));
}

TEST_F(TableStructTest, QueryStructureAndItsFailures) {
    FStruct.FillStructFromSql("select \"N\" as \"A\", \"LABEL\" from \"SRCTEST\".\"ROWS10\"");
    EXPECT_EQ(FStruct.FieldNames, (QStringList{"A", "LABEL"}));
    // A query fill selects every field it found.
    EXPECT_EQ(FStruct.SelectedFieldNames, FStruct.FieldNames);
    EXPECT_THROW(FStruct.FillStructFromSql("select * from \"SRCTEST\".\"NO_SUCH_TABLE\""), EError);
    // A failed fill clears FieldNames rather than keeping the previous ones.
    EXPECT_TRUE(FStruct.FieldNames.isEmpty());
    // Two result columns both named A are refused with EError.
    EXPECT_THROW(FStruct.FillStructFromSql("select 1 as \"A\", 2 as \"A\""), EError);
}

TEST_F(TableStructTest, QueryStructureIsDescribedNotRun) {
    TQueryRunCounter counter;
    FStruct.FillStructFromSql("select \"N\", " + counter.Step() + " as \"RUN\" from \"SRCTEST\".\"ROWS10\"");
    EXPECT_EQ(FStruct.FieldTypeNames(), (QStringList{"N=ftInteger", "RUN=ftLargeint"}));
    // Runs stays 0 because the types came from describing the statement, not running it.
    EXPECT_EQ(counter.Runs(), 0);
}
