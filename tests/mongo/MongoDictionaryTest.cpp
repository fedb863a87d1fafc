#include "log/ULog.h"
#include "log/UMemoryLogAppender.h"
#include "logon/UMongoLogon.h"
#include "logon/UMongoObjectFactory.h"
#include "mongo/UMongoDictionary.h"
#include "mongo/UMongoQueryRunner.h"
#include "platform/UExceptions.h"
#include "support/MongoTestServer.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using MongoDictionary = TMongoServerTest;
using MongoQueryRunner = TMongoServerTest;

TEST_F(MongoDictionary, ListsDatabasesCollectionsAndTopLevelFields) {
    Insert(QStringLiteral("people"),
           R"({"name": "Ann", "age": 31, "address": {"city": "Oslo", "zip": "0150"}})");
    Insert(QStringLiteral("people"), R"({"other": true})");
    Insert(QStringLiteral("cars"), R"({"make": "Saab"})");
    const TMongoDictionary dictionary(FConnection);

    EXPECT_EQ(dictionary.GetDatabaseName(), FConnection.Database);
    EXPECT_TRUE(dictionary.GetDatabaseNames().contains(FConnection.Database));
    QStringList collections = dictionary.GetCollectionNames();
    collections.sort();
    EXPECT_EQ(collections, QStringList({QStringLiteral("cars"), QStringLiteral("people")}));
    EXPECT_EQ(dictionary.GetFieldNames(QStringLiteral("people")),
              QStringList({QStringLiteral("_id"), QStringLiteral("name"), QStringLiteral("age"),
                           QStringLiteral("address")}));
}

TEST_F(MongoDictionary, EmptyOrMissingCollectionHasNoFieldsAndLogsNothing) {
    FConnection.RunCommand(TBsonDocument::WithString("create", QStringLiteral("empty")));
    TMemoryLogAppender memory;
    TLog::GetLogger().AddAppender(&memory);
    const TMongoDictionary dictionary(FConnection);
    EXPECT_TRUE(dictionary.GetFieldNames(QStringLiteral("empty")).isEmpty());
    EXPECT_TRUE(dictionary.GetFieldNames(QStringLiteral("missing")).isEmpty());
    TLog::GetLogger().RemoveAppender(&memory);
    EXPECT_FALSE(memory.GetText().contains(QStringLiteral("GetFieldNames")));
}

TEST_F(MongoDictionary, FieldNameFailuresAreLoggedAndSwallowed) {
    TMemoryLogAppender memory;
    TLog::GetLogger().AddAppender(&memory);
    FConnection.Disconnect();
    EXPECT_TRUE(TMongoDictionary(FConnection).GetFieldNames(QStringLiteral("people")).isEmpty());
    TLog::GetLogger().RemoveAppender(&memory);
    EXPECT_TRUE(
        memory.GetText().contains(QStringLiteral("TMongoDictionary.GetFieldNames(people)Not connected")));
    EXPECT_THROW(TMongoDictionary(FConnection).GetCollectionNames(), EError);
    FConnection.Connect();
}

QJsonObject ParseLine(const QString &line) {
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

TEST_F(MongoQueryRunner, FindsWithFilterProjectionAndLimit) {
    for (int i = 1; i <= 8; ++i)
        Insert(QStringLiteral("orders"), QStringLiteral(R"({"_id": %1, "a": %2, "b": "x%1", "c": {"d": 1}})")
                                             .arg(i)
                                             .arg(i % 2)
                                             .toUtf8()
                                             .constData());
    TMongoQueryRunner runner(FConnection);
    QStringList lines{QStringLiteral("stale")};

    EXPECT_EQ(runner.RunQuery(QStringLiteral("db.orders.find({\"a\":1},{\"b\":1}).limit(3)"), lines, 0), 3);
    ASSERT_EQ(lines.size(), 3);
    for (const QString &line : lines) {
        const QJsonObject doc = ParseLine(line);
        EXPECT_EQ(doc.keys(), QStringList({QStringLiteral("_id"), QStringLiteral("b")}))
            << line.toStdString();
        EXPECT_EQ(doc.value(QStringLiteral("_id")).toInt() % 2, 1);
        EXPECT_TRUE(line.contains(QLatin1Char('\n'))) << "pretty-printed";
    }

    EXPECT_EQ(runner.RunQuery(QStringLiteral("orders.find()"), lines, 0), 8);
    EXPECT_EQ(runner.RunQuery(QStringLiteral("db.orders.FIND( { \"a\" : 0 } )"), lines, 0), 4);
    EXPECT_EQ(runner.RunQuery(QStringLiteral("db.orders.find().limit(20)"), lines, 5), 5);
    EXPECT_EQ(runner.RunQuery(QStringLiteral("db.orders.find().limit(2)"), lines, 5), 2);
    EXPECT_EQ(runner.RunQuery(QStringLiteral("db.orders.find({\"a\": 7})"), lines, 0), 0);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(ParseLine(lines.value(0)), QJsonObject());
}

TEST_F(MongoQueryRunner, OtherTextsAreEvaluatedByTheServer) {
    Insert(QStringLiteral("orders"), R"({"a": 1})");
    TMongoQueryRunner runner(FConnection);
    QStringList lines;
    // The test server knows no eval: its refusal reaches the caller.
    EXPECT_THROW(runner.RunQuery(QStringLiteral("db.orders.count()"), lines, 0), EError);
    EXPECT_THROW(runner.RunQuery(QStringLiteral("db.orders.find({a: })"), lines, 0), EError);
}

} // namespace

namespace {

TEST(MongoObjectFactory, DictionaryWorksOnTheLogonsConnection) {
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_PORT");
    TMongoObjectFactory factory;
    EXPECT_EQ(&factory.Connection(), &factory.GetLogon().Connection());
    ASSERT_TRUE(
        factory.GetLogon().LogonFromParams({QStringLiteral("Host=") + testenv::Env("TALLOWMERE_MONGO_HOST"),
                                            QStringLiteral("Port=") + testenv::Env("TALLOWMERE_MONGO_PORT"),
                                            QStringLiteral("Database=tm_mongo_factory")}));
    EXPECT_EQ(factory.Dictionary().GetDatabaseName(), QStringLiteral("tm_mongo_factory"));
    factory.Connection().InsertDocument(QStringLiteral("c"), TBsonDocument::WithInt("x", 1).Get());
    EXPECT_EQ(factory.Dictionary().GetCollectionNames(), QStringList{QStringLiteral("c")});
    factory.Connection().RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
}

} // namespace
