/*
 * Tests, without a database, the SQL text the DB2 dialect classes build, against the base
 * TDBHelper, which leaves names and statements unchanged. It covers quoting and qualifying names,
 * escaping literals, the row-limit clause, catalog and count statements, and the constraints
 * query. It also covers the reader's source description and bad-file name, and how TTableStruct
 * keeps date parsers and orders type names for selected columns. Every expectation is a literal
 * string, so any change to the generated SQL shows up here.
 */
#include "dal/UDBConnection.h"
#include "platform/UExceptions.h"
#include "source/UDB2DBDictionary.h"
#include "source/UDB2DBHelper.h"
#include "source/UDB2RecordCounter.h"
#include "source/UDBObjectFactory.h"
#include "source/UTableStruct.h"
#include "source/UUniDBReader.h"
#include <QFileInfo>

#include "platform/UFolders.h"

#include <gtest/gtest.h>

TEST(SourceDialectTest, DB2QuotesNamesUnlessAlreadyQuoted) {
    TDB2DBHelper helper;
    EXPECT_EQ(helper.QuoteName("ORDERS"), "\"ORDERS\"");
    // A name already wrapped in double quotes is returned unchanged.
    EXPECT_EQ(helper.QuoteName("\"Mixed Case\""), "\"Mixed Case\"");
    // An inner double quote is doubled before wrapping, so A"B becomes "A""B".
    EXPECT_EQ(helper.QuoteName("A\"B"), "\"A\"\"B\"");
    EXPECT_EQ(helper.QuoteName("\"A\"\"B\""), "\"A\"\"B\"");
    // A name can never end the identifier and go on as SQL.
    EXPECT_EQ(helper.QuoteName("x\" from T; drop table T --"), "\"x\"\" from T; drop table T --\"");
    // Text that starts and ends with a quote but has unpaired quotes inside is not taken as
    // already quoted: every quote is doubled and the whole is wrapped again.
    EXPECT_EQ(helper.QuoteName("\"a\" , \"b\""), "\"\"\"a\"\" , \"\"b\"\"\"");
    // QualifiedName trims both parts and drops a blank schema, leaving only the quoted table.
    EXPECT_EQ(helper.QualifiedName("  SALES ", " ORDERS "), "\"SALES\".\"ORDERS\"");
    EXPECT_EQ(helper.QualifiedName("   ", "ORDERS"), "\"ORDERS\"");
    EXPECT_EQ(helper.QualifiedName("", "ORDERS"), "\"ORDERS\"");
    EXPECT_EQ(helper.QuotedNameList({"A", "B C"}), "\"A\",\"B C\"");
    EXPECT_EQ(helper.QuotedNameList({}), "");
    // Each single quote is doubled, so the two adjacent quotes become four.
    EXPECT_EQ(helper.EscapeString("O'Neil''s"), "O''Neil''''s");
    EXPECT_EQ(helper.LimitRows("select * from \"T\"", 10), "select * from \"T\" fetch first 10 rows only");
    EXPECT_EQ(helper.CurrentTimeSql(), "select current time from (values 1) as test");
}

TEST(SourceDialectTest, BaseDialectChangesNothing) {
    TDBHelper helper;
    // The base helper returns names and SQL as given, gives an empty time query, and allows record
    // counts even with a null connection.
    EXPECT_EQ(helper.QuoteName("ORDERS"), "ORDERS");
    EXPECT_EQ(helper.QualifiedName("SALES", "ORDERS"), "SALES.ORDERS");
    EXPECT_EQ(helper.LimitRows("select 1", 10), "select 1");
    EXPECT_EQ(helper.CurrentTimeSql(), "");
    EXPECT_TRUE(helper.CanUseRecordCount(nullptr, "select 1"));
}

TEST(SourceDialectTest, ConstraintsStatementWritesNamesAsEscapedLiterals) {
    TDB2DBDictionary dictionary;
    EXPECT_EQ(
        dictionary.ConstraintsSql("SALES", "ORDERS"),
        "SELECT COLNAME, KEYSEQ, GENERATED FROM syscat.COLUMNS WHERE tabschema='SALES' and tabname='ORDERS' "
        "ORDER BY COLNO");
    // An empty schema leaves out the tabschema condition entirely.
    EXPECT_EQ(dictionary.ConstraintsSql("", "ORDERS"),
              "SELECT COLNAME, KEYSEQ, GENERATED FROM syscat.COLUMNS WHERE tabname='ORDERS' ORDER BY COLNO");
    // Schema and table go into single-quoted literals with their quotes doubled, so X' or '1'='1
    // stays a plain value.
    EXPECT_EQ(dictionary.ConstraintsSql("X' or '1'='1", "T'"),
              "SELECT COLNAME, KEYSEQ, GENERATED FROM syscat.COLUMNS WHERE tabschema='X'' or ''1''=''1' and "
              "tabname='T''' ORDER BY COLNO");
}

TEST(SourceDialectTest, CatalogAndCountStatements) {
    EXPECT_EQ(TDB2DBDictionary::DefaultSchemaSql(), "select CURRENT schema from sysibm.sysdummy1");
    EXPECT_EQ(TDB2DBDictionary::SchemasSql(), "select name from sysibm.SYSSCHEMATA");
    EXPECT_EQ(TDB2RecordCounter::VersionSql(), "select VERSIONNUMBER from sysibm.sysversions");
    // The DB2 counter wraps the statement without a correlation name, while TUniDBReader::CountSql
    // adds a.
    EXPECT_EQ(TDB2RecordCounter::CountSql("select * from \"T\""),
              "select count(1) from (select * from \"T\")");
    EXPECT_EQ(TUniDBReader::CountSql("select * from \"T\""), "select count(1) from (select * from \"T\") a");
    // A DB2-kind connection is created but never opened; these statements are built without a
    // server.
    const auto connection = TDBObjectFactory::CreateConnection("DB2");
    TDB2DBDictionary dictionary;
    dictionary.SetConnection(connection.get());
    EXPECT_EQ(dictionary.GetDropTableSql("SALES", "ORDERS"), "drop table \"SALES\".\"ORDERS\"");
    EXPECT_EQ(dictionary.GetSelectSql("", "ORDERS"), "select * from \"ORDERS\"");
    EXPECT_EQ(dictionary.NormalizeName("ORDERS"), "\"ORDERS\"");
}

TEST(SourceDialectTest, ReaderDescribesItsSourceAndNamesItsBadFile) {
    TUniDBReader reader;
    reader.SetItemType("Table");
    reader.SetSchemaName("SALES");
    reader.SetTableName("ORDERS");
    // SourceDesc gives the item type, then either the table, qualified only when a schema is set,
    // or the query's SQL.
    EXPECT_EQ(reader.SourceDesc(), "From Table: SALES.ORDERS");
    reader.SetSchemaName("");
    EXPECT_EQ(reader.SourceDesc(), "From Table: ORDERS");
    reader.SetItemType("Query");
    reader.SetSql("select 1 from t");
    EXPECT_EQ(reader.SourceDesc(), "From Query: select 1 from t");
    // Before any row is read, the position reads Row 0.
    EXPECT_EQ(reader.PositionText(), " Row 0");
    reader.SetItemType("Table");
    const QString badFile = reader.BadFileName();
    // For the table ORDERS, the bad file is orders_bad.csv in the Tallowmere folder under the
    // documents folder.
    EXPECT_TRUE(badFile.endsWith("/Documents/Tallowmere/orders_bad.csv")) << badFile.toStdString();
    // A table name never leads the bad file out of the documents folder.
    for (const char *name : {"../../etc/x", "a\\..\\b", ".."}) {
        reader.SetTableName(name);
        const QString file = reader.BadFileName();
        EXPECT_TRUE(file.startsWith(GetMyDocumentsFolder() + "/Tallowmere/")) << file.toStdString();
        EXPECT_FALSE(file.contains("..")) << file.toStdString();
        // Having exactly two more slashes than the documents folder means the file sits directly
        // in the Tallowmere folder, whatever slashes or backslashes the name held.
        EXPECT_EQ(file.count('/'), GetMyDocumentsFolder().count('/') + 2) << file.toStdString();
    }
    reader.SetTableName("ORDERS");
    // Description joins a header naming the class and the source description with a CRLF.
    EXPECT_EQ(reader.Description(), "DataReader class TUniDBReader\r\n Desc: From Table: ORDERS");
}

TEST(SourceDialectTest, TableStructKeepsItsDateParserForTheSameKind) {
    TTableStruct tableStruct;
    TDateFormatParser *plain = &tableStruct.DateParser();
    tableStruct.SetDBType("DB2");
    TDateFormatParser *db2 = &tableStruct.DateParser();
    // Setting the DB type replaces the date parser; setting the same type again gives back the
    // same object.
    EXPECT_NE(db2, plain);
    tableStruct.SetDBType("DB2");
    EXPECT_EQ(&tableStruct.DateParser(), db2);
}

TEST(SourceDialectTest, FieldTypeNamesFollowTheSelectedColumns) {
    TTableStruct tableStruct;
    tableStruct.FieldNames = {"ID", "NAME", "PRICE"};
    tableStruct.FieldTypes = {
        {"ID", TFieldType::ftInteger}, {"NAME", TFieldType::ftString}, {"PRICE", TFieldType::ftFMTBcd}};
    tableStruct.SetSelectedFieldNames({"PRICE", "ID"});
    // FieldTypeNames follows the order of SelectedFieldNames, not FieldNames.
    EXPECT_EQ(tableStruct.FieldTypeNames(), (QStringList{"PRICE=ftFMTBcd", "ID=ftInteger"}));
    tableStruct.SetSelectedFieldNames({"id"});
    // Name matching is case-sensitive: id has no matching type, so EError is thrown.
    EXPECT_THROW(tableStruct.FieldTypeNames(), EError);
}
