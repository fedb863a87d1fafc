// The field and collection proposals against the collections and documents of
// a live MongoDB database.
#include "support/QStringPrinter.h"

#include "support/MongoDestAccessServerTest.h"

#include "mapping/UCollectionMapper.h"
#include "mapping/UFieldsMapChecker.h"
#include "mapping/UFieldsMapProposer.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/UMongoCollectionsContainOptions.h"

#include <memory>

namespace {

using FieldMappingServer = TMongoDestAccessServerTest;

// Refresh reads the fields of the stored document, and DestChoices leaves out _id. The proposal
// matches a and b by name and leaves c empty, because the counts differ. The check then refuses
// row index 2, numbered #3 in its message.
TEST_F(FieldMappingServer, FieldmapProposesTheFieldsOfTheFirstDocument) {
    Insert(QStringLiteral("target"), R"({"_id": 1, "a": 1, "b": "x"})");
    TMongoCollectionDestOptions dest;
    dest.SetCollection(QStringLiteral("target"));
    dest.Refresh();
    EXPECT_EQ(TFieldsMapProposer::DestChoices(dest.ExistingFields()), (QStringList{"a", "b"}));

    const QList<TFieldMapRow> rows = TFieldsMapProposer::Propose({"a", "b", "c"}, dest.ExistingFields());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ((QStringList{rows[0].DestName, rows[1].DestName, rows[2].DestName}),
              (QStringList{"a", "b", ""}));
    EXPECT_EQ(TFieldsMapChecker::CheckRows(rows),
              TMapCheckResult::Fail(QStringLiteral("please config field #3"), 2));
}

// The choices are the live collections plus To Be Created. S.ORDERS matches orders by the name
// after the schema, without letter case, and S.ITEMS finds none.
TEST_F(FieldMappingServer, FieldmapProposesExistingCollectionsByTableName) {
    Insert(QStringLiteral("orders"), R"({"_id": 1})");
    TMongoCollectionsContainOptions container;
    EXPECT_EQ(TCollectionMapper::CollectionChoices(container.ExistingCollections()),
              (QStringList{"orders", "To Be Created"}));
    EXPECT_EQ(TCollectionMapper::Propose({"S.ORDERS", "S.ITEMS"}, container.ExistingCollections()),
              (QList<TItemMapItem>{{true, "S.ORDERS", "orders"}, {true, "S.ITEMS", "To Be Created"}}));
}

} // namespace
