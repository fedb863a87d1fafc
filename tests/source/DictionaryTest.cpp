/*
 * Tests the DB2 dictionary, record counter and SQL executor that a TDBObjectFactory builds for the
 * DB2 kind, using a logon that already holds an open connection. The factory owns the logon, so
 * every object it makes works on that one connection. The tests read schemas, tables, views,
 * column types, keys, identity columns and indexes from the catalog, and compare them with fixed
 * expectations for the SRCTEST, TALLOW and SALES schemas. Name/value results are looked up with
 * TNameValueList::Value.
 */
#include "support/OdbcTestSupport.h"

#include "dal/UDBQuery.h"
#include "source/UDB2DBDictionary.h"
#include "source/UDB2RecordCounter.h"
#include "source/UDBLogonBase.h"
#include "source/UDBObjectFactory.h"
#include "source/UNameValueList.h"
#include "source/USqlExecutor.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// A logon that already holds an open connection to the stand-in.
class TTestLogon : public TDBLogonBase {
public:
    TTestLogon() : TDBLogonBase("DB2") { FConnection = odbctest::OpenConnection(); }
};

class DictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_PG_HOST");
        // A new factory, logon and connection are built for each test.
        FFactory = std::make_unique<TDBObjectFactory>("DB2", std::make_unique<TTestLogon>());
    }

    TDBDictionary &Dictionary() { return *FFactory->GetDictionary(); }

    std::unique_ptr<TDBObjectFactory> FFactory;
};

} // namespace

TEST_F(DictionaryTest, FactoryMakesTheDB2DictionaryOnTheLogonsConnection) {
    EXPECT_NE(dynamic_cast<TDB2DBDictionary *>(&Dictionary()), nullptr);
    // The dictionary uses the factory's own connection object.
    EXPECT_EQ(Dictionary().Connection(), FFactory->Connection());
    EXPECT_EQ(Dictionary().ProviderName(), "DB2");
    EXPECT_TRUE(Dictionary().SupportsSchemas());
    EXPECT_TRUE(Dictionary().CanUseRecordCount("select 1"));
    const TDBConnection &c = *FFactory->Connection();
    // ConnectionDesc has the form user@server:port:database, built from that same connection's
    // fields.
    EXPECT_EQ(Dictionary().ConnectionDesc(),
              c.Username() + "@" + c.Server() + ":" + QString::number(c.Port()) + ":" + c.Database());
}

TEST_F(DictionaryTest, SchemasTablesAndViews) {
    const QStringList schemas = Dictionary().GetSchemas();
    for (const char *schema : {"TALLOW", "SALES", "SRCTEST"})
        EXPECT_TRUE(schemas.contains(schema)) << schema;
    EXPECT_EQ(Dictionary().GetDefaultSchema(), "") << "CURRENT schema is DB2 only";
    QStringList tables = Dictionary().GetTables("SRCTEST");
    // The test does not rely on the catalog's table order, so the list is sorted first.
    tables.sort();
    EXPECT_EQ(tables, (QStringList{"ALLTYPES", "BIG100K", "ORDERS", "ROWS10"}));
    EXPECT_EQ(Dictionary().GetViews("SRCTEST"), QStringList{"ORDERS_VIEW"});
}

TEST_F(DictionaryTest, ColumnTypesInBothListings) {
    EXPECT_EQ(Dictionary().GetDBFieldTypes("SRCTEST", "ORDERS"),
              (QStringList{"ORDER_ID=integer", "CUSTOMER=varchar(40)", "AMOUNT=decimal(9,2)",
                           "REGION=character", "CREATED=timestamp"}));
    const auto info = Dictionary().GetTableInfo("SRCTEST", "ORDERS");
    EXPECT_EQ(info->ColumnNames, (QStringList{"ORDER_ID", "CUSTOMER", "AMOUNT", "REGION", "CREATED"}));
    EXPECT_EQ(TNameValueList::Value(info->ColumnTypes, "AMOUNT"), "decimal(9,2)");
    EXPECT_EQ(TNameValueList::Value(info->ColumnTypes, "CUSTOMER"), "varchar(40)");
}

TEST_F(DictionaryTest, TableInformationWithKeysIdentityAndIndexes) {
    const auto info = Dictionary().GetTableInfo("SRCTEST", "ORDERS");
    EXPECT_EQ(info->SchemaName, "SRCTEST");
    // In these lists, -1 marks a column that has the property and 0 one that does not: ORDER_ID is
    // key and generated, and ORDER_ID and CUSTOMER are not null.
    EXPECT_EQ(info->NotNull,
              (QStringList{"ORDER_ID=-1", "CUSTOMER=-1", "AMOUNT=0", "REGION=0", "CREATED=0"}));
    EXPECT_EQ(info->KeyColumns,
              (QStringList{"ORDER_ID=-1", "CUSTOMER=0", "AMOUNT=0", "REGION=0", "CREATED=0"}));
    EXPECT_EQ(info->GeneratedColumns,
              (QStringList{"ORDER_ID=-1", "CUSTOMER=0", "AMOUNT=0", "REGION=0", "CREATED=0"}));
    EXPECT_TRUE(TNameValueList::Value(info->Defaults, "CUSTOMER").contains("nobody"));
    EXPECT_EQ(TNameValueList::Value(info->IndexColumns, "ORDERS_REGION_IX"), "REGION,CREATED");
    EXPECT_EQ(TNameValueList::Value(info->Uniqueness, "ORDERS_REGION_IX"), "NON_UNIQUE");
    EXPECT_EQ(TNameValueList::Value(info->Uniqueness, "ORDERS_CUSTOMER_UX"), "UNIQUE");
    // Uniqueness holds index names mapped to UNIQUE or NON_UNIQUE, and also column names, here
    // CUSTOMER mapped to No.
    EXPECT_EQ(TNameValueList::Value(info->Uniqueness, "CUSTOMER"), "No");
    // The key column and the column under the unique index are both listed; sorting removes any
    // dependence on order.
    QStringList unique = Dictionary().GetUniqueColumns("SRCTEST", "ORDERS");
    unique.sort();
    EXPECT_EQ(unique, (QStringList{"CUSTOMER", "ORDER_ID"}));
}

TEST_F(DictionaryTest, ConstraintsOfAnAlwaysGeneratedIdentityAndATwoColumnKey) {
    TTableInfo auditLog;
    Dictionary().GetConstraints("TALLOW", "AUDITLOG", auditLog);
    EXPECT_EQ(TNameValueList::Value(auditLog.KeyColumns, "LOGID"), "-1");
    // LOGID is a key column but is listed with 0 as generated.
    EXPECT_EQ(TNameValueList::Value(auditLog.GeneratedColumns, "LOGID"), "0");
    TTableInfo projAct;
    Dictionary().GetConstraints("TALLOW", "PROJACT", projAct);
    // Filtering on =-1 keeps only key columns, so both parts of the two-column key appear, in
    // column order.
    EXPECT_EQ(projAct.KeyColumns.filter("=-1"), (QStringList{"PROJNO=-1", "ACTNO=-1"}));
}

TEST_F(DictionaryTest, ConstraintsWithoutSchemaTakeEveryTableOfThatName) {
    TTableInfo info;
    // An empty schema drops the schema condition, so the key columns of every EMPLOYEE table are
    // merged into one list.
    Dictionary().GetConstraints("", "EMPLOYEE", info);
    // TALLOW.EMPLOYEE's EMPNO and SALES.EMPLOYEE's REGION and SALESNO.
    for (const char *column : {"EMPNO", "REGION", "SALESNO"})
        EXPECT_EQ(TNameValueList::Value(info.KeyColumns, column), "-1") << column;
}

TEST_F(DictionaryTest, ConstraintsOfANameWithAQuoteFindNothingAndFailNothing) {
    TTableInfo info;
    // The quote is escaped into the literal, so the name matches no table and no error is raised.
    EXPECT_NO_THROW(Dictionary().GetConstraints("SRCTEST", "X' or '1'='1", info));
    EXPECT_TRUE(info.KeyColumns.isEmpty());
}

TEST_F(DictionaryTest, ServerVersionIsReadOnceAndIsNotVersion6) {
    TDB2RecordCounter counter;
    counter.SetConnection(FFactory->Connection());
    EXPECT_FALSE(counter.IsVersion6());
    EXPECT_EQ(counter.VersionNumber(), "11050000");
    // DB2 takes a sub-select without a correlation name; PostgreSQL 15 does not.
    EXPECT_EQ(counter.Count("select * from \"SRCTEST\".\"ROWS10\""), -1);
}

TEST_F(DictionaryTest, ExecutorRunsStatementsAndStopsAtTheFirstError) {
    TSqlExecutor &executor = *FFactory->GetSqlExecutor();
    EXPECT_TRUE(
        executor.Execute("create temporary table src_exec (n integer); insert into src_exec values (1)"));
    try {
        // The first insert succeeds, the second names a missing table and throws, and the third
        // never runs.
        executor.Execute("insert into src_exec values (2); insert into src_exec_missing values (3); "
                         "insert into src_exec values (4)");
        FAIL() << "no error";
    } catch (const EError &error) {
        EXPECT_TRUE(error.Message().contains("src_exec_missing")) << error.Message().toStdString();
    }
    TDBQuery query(FFactory->Connection());
    query.SetSql("select count(*) from src_exec");
    query.Open();
    // The count is 2: row 1 from the first call and row 2 from before the failure; row 4 was never
    // inserted.
    EXPECT_EQ(query.FieldText(0), "2");
}
