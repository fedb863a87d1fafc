#include "mongo/UMongoDictionary.h"
#include "platform/UExceptions.h"
#include "support/MongoTestServer.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString MessageOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const EError &e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

using MongoConnection = TMongoServerTest;

TEST_F(MongoConnection, ConnectsAndAnswersCommandsInJson) {
    EXPECT_TRUE(FConnection.Connected());
    const QJsonObject info = QJsonDocument::fromJson(FConnection.GetServerInfo().toUtf8()).object();
    EXPECT_FALSE(info.value(QStringLiteral("version")).toString().isEmpty());

    const QJsonObject ping =
        QJsonDocument::fromJson(FConnection.RunCommand(QStringLiteral("{\"ping\": 1}")).toUtf8()).object();
    EXPECT_EQ(ping.value(QStringLiteral("ok")).toDouble(), 1.0);

    EXPECT_NE(MessageOf([&] { FConnection.RunCommand(QStringLiteral("{ping: ")); }),
              QStringLiteral("no error"));
    EXPECT_NE(MessageOf([&] { FConnection.RunCommand(QStringLiteral("{\"noSuchCommandHere\": 1}")); }),
              QStringLiteral("no error"));

    FConnection.Disconnect();
    EXPECT_FALSE(FConnection.Connected());
    EXPECT_EQ(MessageOf([&] { FConnection.RunCommand(QStringLiteral("{\"ping\": 1}")); }),
              QStringLiteral("Not connected to MongoDB"));
    FConnection.Connect();
}

TEST_F(MongoConnection, UserNameWithoutPasswordDoesNotAuthenticate) {
    FConnection.UserName = QStringLiteral("nobody");
    FConnection.Password.clear();
    FConnection.Connect();
    EXPECT_TRUE(FConnection.Connected());
}

TEST_F(MongoConnection, UnreachableServerFailsNamingHostAndPort) {
    TMongoConnection connection;
    connection.Host = QStringLiteral("127.0.0.1");
    connection.Port = 1;
    connection.Database = QStringLiteral("test");
    const QString message = MessageOf([&] { connection.Connect(); });
    EXPECT_TRUE(message.contains(QStringLiteral("127.0.0.1:1"))) << message.toStdString();
    EXPECT_FALSE(connection.Connected());
    // A port beyond 16 bits must not wrap round to some other server's port.
    connection.Port = 65536 + testenv::Env("TALLOWMERE_MONGO_PORT").toInt();
    EXPECT_EQ(MessageOf([&] { connection.Connect(); }),
              QStringLiteral("Invalid MongoDB server port %1").arg(connection.Port));
}

TEST_F(MongoConnection, InsertChecksTheWriteResult) {
    Insert(QStringLiteral("orders"), R"({"_id": 1, "item": "a"})");
    const QString message =
        MessageOf([&] { Insert(QStringLiteral("orders"), R"({"_id": 1, "item": "b"})"); });
    EXPECT_NE(message, QStringLiteral("no error"));
    Insert(QStringLiteral("other"), R"({"_id": 1})");
    Insert(QStringLiteral("orders"), R"({"_id": 2})");
    EXPECT_EQ(FConnection.RunCommand(TBsonDocument::WithString("count", QStringLiteral("orders")))
                  .ToJson()
                  .contains(QStringLiteral("\"n\" : 2")),
              true);
}

TEST_F(MongoConnection, DropCollectionTakesTheNameAsAValue) {
    Insert(QStringLiteral("keep"), R"({"a": 1})");
    Insert(QStringLiteral("gone"), R"({"a": 1})");
    FConnection.DropCollection(QStringLiteral("gone"));
    // A name that would end the command early were it pasted into JSON text.
    const QString trick = QStringLiteral("gone\"}, {\"drop\": \"keep");
    MessageOf([&] { FConnection.DropCollection(trick); });
    const QStringList names = TMongoDictionary(FConnection).GetCollectionNames();
    EXPECT_TRUE(names.contains(QStringLiteral("keep")));
    EXPECT_FALSE(names.contains(QStringLiteral("gone")));
    EXPECT_NE(MessageOf([&] { FConnection.DropCollection(QStringLiteral("never_there")); }), QString());
}

} // namespace
