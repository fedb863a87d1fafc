/*
 * Reads catalog data through TDBMetaData from the SRCTEST schema of a PostgreSQL test database.
 * Each test picks a kind, sets restrictions by column name, opens it and walks the rows. Read
 * flattens each row into the chosen columns joined by |. Schema and table names may be given plain
 * or in double quotes and are matched exactly.
 */
#include "support/OdbcTestSupport.h"

#include "dal/UDBMetaData.h"
#include "dal/UDatabaseError.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

class MetaDataTest : public ::testing::Test {
protected:
    // Runs before each test: TM_REQUIRE_SERVICE checks TALLOWMERE_PG_HOST before the connection
    // that all reads share is opened.
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_PG_HOST");
        FConnection = odbctest::OpenConnection();
    }

    // The values of the given columns of every row of kind with restrictions.
    QStringList Read(const QString &kind, const QMap<QString, QString> &restrictions,
                     const QStringList &columns) {
        // Kind and restrictions must be set before Open. After that, Eof and Next walk the rows as
        // a query does.
        TDBMetaData meta(FConnection.get());
        meta.SetMetaDataKind(kind);
        for (auto it = restrictions.cbegin(); it != restrictions.cend(); ++it)
            meta.SetRestriction(it.key(), it.value());
        meta.Open();
        QStringList rows;
        for (; !meta.Eof(); meta.Next()) {
            QStringList values;
            for (const QString &column : columns)
                values << meta.FieldText(column);
            // Joining with | gives one string per row, for example ORDER_ID|1|INTEGER|0|10|0|0.
            rows << values.join('|');
        }
        return rows;
    }

    std::unique_ptr<TDBConnection> FConnection;
};

} // namespace

TEST_F(MetaDataTest, TablesAndViewsOfASchemaByQuotedOrPlainName) {
    const QStringList tables =
        Read("Tables", {{"TABLE_SCHEMA", "\"SRCTEST\""}, {"TABLE_TYPE", "TABLE"}}, {"TABLE_NAME"});
    for (const char *name : {"ALLTYPES", "BIG100K", "ORDERS", "ROWS10"})
        EXPECT_TRUE(tables.contains(name)) << name;
    EXPECT_FALSE(tables.contains("ORDERS_VIEW"));
    EXPECT_EQ(Read("Tables", {{"TABLE_SCHEMA", "SRCTEST"}, {"TABLE_TYPE", "VIEW"}}, {"TABLE_NAME"}),
              QStringList{"ORDERS_VIEW"});
}

TEST_F(MetaDataTest, TableNameIsExactNotAPattern) {
    // "_" would match any character in a search pattern.
    EXPECT_EQ(
        Read("Tables", {{"TABLE_SCHEMA", "SRCTEST"}, {"TABLE_NAME", "\"ORDERS_VIEW\""}}, {"TABLE_NAME"}),
        QStringList{"ORDERS_VIEW"});
    // An empty result here shows the underscore is taken literally.
    EXPECT_TRUE(Read("Tables", {{"TABLE_SCHEMA", "SRCTEST"}, {"TABLE_NAME", "ORDERS_VIE_"}}, {"TABLE_NAME"})
                    .isEmpty());
}

TEST_F(MetaDataTest, ColumnsWithTypeLengthPrecisionNullabilityAndDefault) {
    const QStringList columns = Read(
        "Columns", {{"TABLE_SCHEMA", "\"SRCTEST\""}, {"TABLE_NAME", "\"ORDERS\""}},
        {"COLUMN_NAME", "POSITION", "DATA_TYPE", "DATA_LENGTH", "DATA_PRECISION", "DATA_SCALE", "NULLABLE"});
    ASSERT_EQ(columns.size(), 5);
    // Numeric columns report length 0 and their precision, while character columns report their
    // length and precision 0. NULLABLE is 0 for a NOT NULL column. The fifth column is not
    // compared.
    EXPECT_EQ(columns[0], "ORDER_ID|1|INTEGER|0|10|0|0");
    EXPECT_EQ(columns[1], "CUSTOMER|2|VARCHAR|40|0|0|0");
    EXPECT_EQ(columns[2], "AMOUNT|3|DECIMAL|0|9|2|1");
    EXPECT_EQ(columns[3], "REGION|4|CHARACTER|2|0|0|1");
    TDBMetaData meta(FConnection.get());
    meta.SetMetaDataKind("Columns");
    meta.SetRestriction("TABLE_SCHEMA", "SRCTEST");
    meta.SetRestriction("TABLE_NAME", "ORDERS");
    meta.SetRestriction("COLUMN_NAME", "CUSTOMER");
    meta.Open();
    // The default text may carry more than the word, so contains is used.
    EXPECT_TRUE(meta.FieldText("DEFAULT_VALUE").contains("nobody"));
}

TEST_F(MetaDataTest, IndexesWithUniquenessAndTheirColumnsInOrder) {
    const QMap<QString, QString> table{{"TABLE_SCHEMA", "SRCTEST"}, {"TABLE_NAME", "ORDERS"}};
    QStringList indexes = Read("Indexes", table, {"INDEX_NAME", "UNIQUE"});
    // Catalog order is not fixed, so the list is sorted. The case-sensitive sort puts ORDERS_pkey
    // last, since p comes after R.
    indexes.sort();
    EXPECT_EQ(indexes, (QStringList{"ORDERS_CUSTOMER_UX|1", "ORDERS_REGION_IX|0", "ORDERS_pkey|1"}));
    // COLUMN_POSITION numbers an index's columns from 1 in index order: REGION then CREATED.
    EXPECT_EQ(Read("IndexColumns", table, {"INDEX_NAME", "COLUMN_NAME", "COLUMN_POSITION"})
                  .filter("ORDERS_REGION_IX"),
              (QStringList{"ORDERS_REGION_IX|REGION|1", "ORDERS_REGION_IX|CREATED|2"}));
}

TEST_F(MetaDataTest, UnknownKindIsAnError) {
    TDBMetaData meta(FConnection.get());
    meta.SetMetaDataKind("Procedures");
    // Procedures is not a known kind, and the error comes at Open, not at SetMetaDataKind.
    EXPECT_THROW(meta.Open(), EDatabaseError);
}
