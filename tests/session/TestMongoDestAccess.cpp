// The destination options see the collections and fields of a live MongoDB
// database through its dictionary.
#include "mongo/MongoTestServer.h"

#include "mongo/UMongoDictionary.h"
#include "session/UMongoCollectionDestOptions.h"
#include "session/UMongoCollectionsContainOptions.h"
#include "session/UMongoDestAccess.h"

namespace {

// SetUp returns early when the server test is skipped, so nothing is built. TearDown clears the
// current access before the fixture's members are destroyed, so no pointer to them is left behind.
class MongoDestAccess : public TMongoServerTest {
protected:
    void SetUp() override {
        TMongoServerTest::SetUp();
        if (IsSkipped())
            return;
        // The access keeps the dictionary. FDictionary is declared first, so it is destroyed after
        // FAccess.
        FDictionary = std::make_unique<TMongoDictionary>(FConnection);
        FAccess = std::make_unique<TMongoDestAccess>(*FDictionary);
        TDestAccess::SetCurrent(FAccess.get());
    }
    void TearDown() override {
        TDestAccess::SetCurrent(nullptr);
        TMongoServerTest::TearDown();
    }
    std::unique_ptr<TMongoDictionary> FDictionary;
    std::unique_ptr<TMongoDestAccess> FAccess;
};

// Fields come back in the order they were inserted. A missing collection gives an empty list.
TEST_F(MongoDestAccess, RefreshFindsTheFieldsOfTheCollection) {
    Insert(QStringLiteral("orders"), R"({"_id": 1, "id": 7, "amount": 2.5})");
    TMongoCollectionDestOptions dest;
    dest.SetCollection(QStringLiteral("orders"));
    dest.Refresh();
    EXPECT_EQ(dest.ExistingFields(), (QStringList{"_id", "id", "amount"}));
    dest.SetCollection(QStringLiteral("missing"));
    dest.Refresh();
    EXPECT_TRUE(dest.ExistingFields().isEmpty());
}

// Before Refresh, "orders" counts as new. After it, the check ignores letter case. The container
// is named after the connection's database.
TEST_F(MongoDestAccess, TheContainerKnowsWhichCollectionsAreNew) {
    TMongoCollectionsContainOptions container;
    EXPECT_TRUE(container.IsNewItem(QStringLiteral("orders")));
    Insert(QStringLiteral("orders"), R"({"_id": 1})");
    container.Refresh();
    EXPECT_FALSE(container.IsNewItem(QStringLiteral("ORDERS")));
    EXPECT_TRUE(container.IsNewItem(QStringLiteral("orders2")));
    EXPECT_EQ(container.ContainerName(), FConnection.Database);
}

} // namespace
