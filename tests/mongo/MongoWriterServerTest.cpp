#include "support/MongoTestServer.h"

#include "mongo/UBsonDocument.h"
#include "mongo/UMongoConvertObjectFactory.h"
#include "mongo/UMongoCursor.h"
#include "mongo/UMongoWriter.h"
#include "platform/UExceptions.h"

#include <gtest/gtest.h>

namespace {

class MongoWriterServerTest : public TMongoServerTest {
protected:
    std::unique_ptr<TMongoWriter> NewWriter(const QString &loadType) {
        TMongoConvertObjectFactory factory;
        factory.SetConnection(&FConnection);
        auto writer = factory.CreateWriter();
        writer->SetLocale(QLocale::c());
        writer->SetCollectionName(QStringLiteral("orders"));
        writer->SetLoadType(loadType);
        writer->SetFieldNames({QStringLiteral("_id"), QStringLiteral("amount")});
        writer->SetBatchSize(1); // every Write is an insert of its own
        return writer;
    }

    static void Row(TMongoWriter &writer, const char *id, const char *amount) {
        writer.ClearValues();
        writer.SetValue(0, QString::fromLatin1(id));
        writer.SetValue(1, QString::fromLatin1(amount));
        writer.Write();
    }

    QStringList Documents() {
        QStringList documents;
        auto cursor = FConnection.Find(QStringLiteral("orders"), TBsonDocument(), nullptr, 0);
        while (const bson_t *document = cursor->Next())
            documents.append(TBsonDocument::ToJson(document));
        documents.sort();
        return documents;
    }
};

TEST_F(MongoWriterServerTest, AppendKeepsDocumentsAndReplaceTakesTheirPlaceWhenKept) {
    Insert(QStringLiteral("orders"), "{\"_id\": 100, \"amount\": 1}");

    auto append = NewWriter(QStringLiteral("Append"));
    append->BeforeWork();
    Row(*append, "1", "2.5");
    EXPECT_EQ(Documents().size(), 2);

    // Given up, the replacing documents never reach the collection.
    auto givenUp = NewWriter(QStringLiteral("Replace"));
    givenUp->BeforeWork();
    Row(*givenUp, "3", "3");
    EXPECT_TRUE(givenUp->Rollback().contains(QStringLiteral("Collection \"orders\" was left as it was")));
    EXPECT_EQ(Documents().size(), 2);

    auto replace = NewWriter(QStringLiteral("REPLACE"));
    replace->BeforeWork();
    Row(*replace, "2", "NumberLong(9007199254740993)");
    EXPECT_EQ(Documents().size(), 2); // the old ones, until the work is kept
    EXPECT_TRUE(replace->Commit().contains(QStringLiteral("Collection \"orders\" now holds")));
    const QStringList documents = Documents();
    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(documents[0], QStringLiteral("{ \"_id\" : 2, \"amount\" : 9007199254740993 }"));
    const QString collections = FConnection.RunCommand(TBsonDocument::WithInt("listCollections", 1)).ToJson();
    EXPECT_FALSE(collections.contains(QStringLiteral("_tallowmere_"))) << collections.toStdString();
}

// A server may refuse to drop a missing collection or drop it without a word;
// either way the run goes on.
TEST_F(MongoWriterServerTest, DroppingAMissingCollectionNeverFailsTheRun) {
    auto writer = NewWriter(QStringLiteral("Replace"));
    writer->SetCollectionName(QStringLiteral("never_made"));
    EXPECT_NO_THROW(writer->BeforeWork());
    Row(*writer, "1", "1");
    EXPECT_NO_THROW(writer->Commit());
    EXPECT_NE(FConnection.Find(QStringLiteral("never_made"), TBsonDocument(), nullptr, 0)->Next(), nullptr);
}

TEST_F(MongoWriterServerTest, ADocumentTheServerRefusesFailsItsRow) {
    auto writer = NewWriter(QStringLiteral("Append"));
    writer->BeforeWork();
    Row(*writer, "7", "1");
    EXPECT_THROW(Row(*writer, "7", "2"), EError);
    // The next row starts afresh.
    Row(*writer, "8", "3");
    EXPECT_EQ(Documents().size(), 2);
}

// In a batch, Write only holds the row; Flush sends the batch and names the
// refused documents by their place in it, the others being stored.
TEST_F(MongoWriterServerTest, ABatchNamesItsRefusedDocumentsByTheirPlace) {
    auto writer = NewWriter(QStringLiteral("Append"));
    writer->SetBatchSize(3);
    writer->BeforeWork();
    Row(*writer, "1", "1");
    Row(*writer, "1", "2");
    EXPECT_FALSE(writer->WantsFlush());
    Row(*writer, "3", "3");
    EXPECT_EQ(writer->HeldRows(), 3);
    EXPECT_TRUE(writer->WantsFlush());
    EXPECT_TRUE(Documents().isEmpty());
    const auto failures = writer->Flush();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].Slot, 1);
    EXPECT_TRUE(failures[0].Message.contains(QStringLiteral("duplicate key")))
        << failures[0].Message.toStdString();
    EXPECT_EQ(writer->HeldRows(), 0);
    EXPECT_EQ(Documents().size(), 2);
}

// The name travels as a value of the drop command: the collection it names is
// the one emptied, whatever JSON characters it holds.
TEST_F(MongoWriterServerTest, ACollectionNameWithJsonCharactersStaysAName) {
    Insert(QStringLiteral("odd"), "{\"_id\": 1}");
    auto quoted = NewWriter(QStringLiteral("Replace"));
    quoted->SetCollectionName(QStringLiteral("odd\"name\\x"));
    // FerretDB cannot create a collection whose name holds a double quote (so
    // none to write into either); whatever the server says, no other
    // collection is touched.
    try {
        quoted->BeforeWork();
        quoted->Commit();
    } catch (const EError &) {
    }
    EXPECT_NE(FConnection.Find(QStringLiteral("odd"), TBsonDocument(), nullptr, 0)->Next(), nullptr);
    const QString name = QStringLiteral("odd}name\\x{");
    Insert(name, "{\"_id\": 100}");
    auto writer = NewWriter(QStringLiteral("Replace"));
    writer->SetCollectionName(name);
    EXPECT_NO_THROW(writer->BeforeWork());
    EXPECT_NO_THROW(writer->Commit());
    EXPECT_EQ(FConnection.Find(name, TBsonDocument(), nullptr, 0)->Next(), nullptr);
}

} // namespace
