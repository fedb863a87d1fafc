// The destination options see the collections and fields of a live MongoDB
// database through its dictionary.
#include "support/MongoDestAccessServerTest.h"

#include "mongo/UMongoWriter.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/UMongoCollectionsContainOptions.h"

namespace {

using MongoDestAccess = TMongoDestAccessServerTest;

TEST_F(MongoDestAccess, RefreshFindsTheFieldsOfTheCollection) {
    // Insert writes straight to the database; the fields come back in document order.
    Insert(QStringLiteral("orders"), R"({"_id": 1, "id": 7, "amount": 2.5})");
    TMongoCollectionDestOptions dest;
    dest.SetCollection(QStringLiteral("orders"));
    dest.Refresh();
    EXPECT_EQ(dest.ExistingFields(), (QStringList{"_id", "id", "amount"}));
    dest.SetCollection(QStringLiteral("missing"));
    dest.Refresh();
    // A collection that does not exist gives an empty field list after Refresh.
    EXPECT_TRUE(dest.ExistingFields().isEmpty());
}

TEST_F(MongoDestAccess, TheContainerKnowsWhichCollectionsAreNew) {
    TMongoCollectionsContainOptions container;
    EXPECT_TRUE(container.IsNewItem(QStringLiteral("orders")));
    Insert(QStringLiteral("orders"), R"({"_id": 1})");
    container.Refresh();
    // "ORDERS" counts as existing although the collection was inserted as "orders", so names match
    // regardless of case.
    EXPECT_FALSE(container.IsNewItem(QStringLiteral("ORDERS")));
    EXPECT_TRUE(container.IsNewItem(QStringLiteral("orders2")));
    EXPECT_EQ(container.ContainerName(), FConnection.Database);
}

TEST_F(MongoDestAccess, PrepareConvertHandsTheCollectionWriterItsSettings) {
    Insert(QStringLiteral("orders"), R"({"_id": 1, "old": true})");
    TMongoCollectionDestOptions dest;
    dest.SetCollection(QStringLiteral("orders"));
    dest.SetLoadType(QStringLiteral("Replace"));
    dest.AddDestField({"id", "", "", false});
    dest.AddDestField({"amount", "", "", false});
    dest.PrepareConvert();
    // The writer exists only after PrepareConvert.
    auto *writer = dynamic_cast<TMongoWriter *>(dest.DataWriter());
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->CollectionName(), QStringLiteral("orders"));
    EXPECT_EQ(writer->LoadType(), QStringLiteral("Replace"));
    EXPECT_EQ(writer->Columns(), (QStringList{"id", "amount"}));

    // The writer is driven in the order a conversion uses: BeforeWork, then per row ClearValues,
    // SetValue and Write, then AfterWork and Commit.
    writer->BeforeWork();
    writer->ClearValues();
    writer->SetValue(0, QStringLiteral("7"));
    writer->SetValue(1, QStringLiteral("2.5"));
    writer->Write();
    writer->AfterWork();
    writer->Commit(); // the replacing documents take the old ones' place
    dest.Refresh();
    // With Replace, the old document's "old" field is gone: only _id and the two written fields
    // remain.
    EXPECT_EQ(dest.ExistingFields(), (QStringList{"_id", "id", "amount"}));
}

} // namespace
