// The MongoDB stand-ins answer through libmongoc: the open one to plain
// commands, the other one only after SCRAM authentication.
#include "support/TestEnv.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QUrl>

#include <mongoc/mongoc.h>

#include <memory>

namespace {

// libmongoc is set up once for the test program and torn down after it.
class MongocLibrary : public ::testing::Environment {
public:
    // mongoc_init must run before any other libmongoc call and mongoc_cleanup after the last one,
    // hence a global environment rather than per-test setup.
    void SetUp() override { mongoc_init(); }
    void TearDown() override { mongoc_cleanup(); }
};
// Registering during static initialisation hands the environment to gtest; the variable exists
// only to force the call.
[[maybe_unused]] ::testing::Environment *const MongocSetUp =
    ::testing::AddGlobalTestEnvironment(new MongocLibrary);

// Deleters that let unique_ptr release libmongoc objects through the library's own destroy
// functions.
struct UriFree {
    void operator()(mongoc_uri_t *uri) const { mongoc_uri_destroy(uri); }
};
struct ClientFree {
    void operator()(mongoc_client_t *client) const { mongoc_client_destroy(client); }
};
struct CollectionFree {
    void operator()(mongoc_collection_t *collection) const { mongoc_collection_destroy(collection); }
};
using UriOwner = std::unique_ptr<mongoc_uri_t, UriFree>;
using ClientOwner = std::unique_ptr<mongoc_client_t, ClientFree>;
using CollectionOwner = std::unique_ptr<mongoc_collection_t, CollectionFree>;

// Owns a document built on the heap (BCON_NEW).
class BsonOwner {
public:
    // Takes over a heap document from BCON_NEW, which bson_destroy frees entirely; copying is
    // deleted because two owners would destroy it twice.
    explicit BsonOwner(bson_t *document) : FDocument(document) {}
    ~BsonOwner() { bson_destroy(FDocument); }
    BsonOwner(const BsonOwner &) = delete;
    BsonOwner &operator=(const BsonOwner &) = delete;
    const bson_t *get() const { return FDocument; }

private:
    bson_t *FDocument;
};

// Owns a reply document that libmongoc fills in place.
class Reply {
public:
    // bson_init prepares an in-place document that commands write their reply into; the destructor
    // frees it whether the command succeeded or not.
    Reply() { bson_init(&FDocument); }
    ~Reply() { bson_destroy(&FDocument); }
    Reply(const Reply &) = delete;
    Reply &operator=(const Reply &) = delete;
    bson_t *Get() { return &FDocument; }

private:
    bson_t FDocument;
};

// The outcome of one command: empty error text on success.
struct Outcome {
    bool Ok = false;
    uint32_t Domain = 0;
    uint32_t Code = 0;
    QString Error;
};

// Returns a null client, with the reason in outcome.Error, when the URI text cannot be parsed or
// no client can be built from it.
ClientOwner Connect(const QString &uriText, Outcome &outcome) {
    bson_error_t error;
    UriOwner uri(mongoc_uri_new_with_error(uriText.toUtf8().constData(), &error));
    if (!uri) {
        outcome.Error = QString::fromUtf8(error.message);
        return nullptr;
    }
    // Server selection is capped at 10000 ms, so an unreachable server fails a test within ten
    // seconds instead of waiting longer.
    mongoc_uri_set_option_as_int32(uri.get(), MONGOC_URI_SERVERSELECTIONTIMEOUTMS, 10000);
    // libmongoc connects lazily, so server and authentication errors surface at the first command
    // in Ping, not here.
    ClientOwner client(mongoc_client_new_from_uri_with_error(uri.get(), &error));
    if (!client)
        outcome.Error = QString::fromUtf8(error.message);
    else
        mongoc_client_set_appname(client.get(), "tallowmere-smoke");
    return client;
}

Outcome Ping(const QString &uriText) {
    Outcome outcome;
    ClientOwner client = Connect(uriText, outcome);
    if (!client)
        return outcome;
    // ping on the admin database succeeds only once a server is selected and, on the server that
    // requires a login, authentication has passed.
    BsonOwner command(BCON_NEW("ping", BCON_INT32(1)));
    Reply reply;
    bson_error_t error;
    outcome.Ok =
        mongoc_client_command_simple(client.get(), "admin", command.get(), nullptr, reply.Get(), &error);
    if (!outcome.Ok) {
        outcome.Domain = error.domain;
        outcome.Code = error.code;
        outcome.Error = QString::fromUtf8(error.message);
    }
    return outcome;
}

// User and password are percent-encoded so that characters such as '@', ':' or '/' in them cannot
// break up the URI.
QString Encoded(const QString &text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// authSource=admin names the database that holds the credentials; the mechanism is inserted as
// given, for example SCRAM-SHA-256.
QString AuthUri(const QString &password, const char *mechanism) {
    return QStringLiteral("mongodb://%1:%2@%3:%4/?authSource=admin&authMechanism=%5")
        .arg(Encoded(testenv::Env("TALLOWMERE_MONGO_AUTH_USER")), Encoded(password),
             testenv::Env("TALLOWMERE_MONGO_HOST"), testenv::Env("TALLOWMERE_MONGO_AUTH_PORT"),
             QString::fromLatin1(mechanism));
}

TEST(MongoSmoke, OpenServerAnswersPingAndKeepsADocument) {
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_URI");
    const QString uri = testenv::Env("TALLOWMERE_MONGO_URI");
    const Outcome ping = Ping(uri);
    ASSERT_TRUE(ping.Ok) << ping.Error.toStdString();

    Outcome outcome;
    ClientOwner client = Connect(uri, outcome);
    ASSERT_TRUE(client) << outcome.Error.toStdString();
    // The process id in the collection name, e.g. smoke_4312, keeps concurrent runs apart; the
    // collection is dropped at the end.
    const QByteArray name = "smoke_" + QByteArray::number(QCoreApplication::applicationPid());
    CollectionOwner collection(
        mongoc_client_get_collection(client.get(), "tallowmere_platform_smoke", name.constData()));
    // A non-ASCII name checks that UTF-8 text matches again when it is used as a filter.
    BsonOwner document(BCON_NEW("name", BCON_UTF8("MÜLLER"), "salary", BCON_DOUBLE(94250.5)));
    bson_error_t error;
    ASSERT_TRUE(mongoc_collection_insert_one(collection.get(), document.get(), nullptr, nullptr, &error))
        << error.message;
    BsonOwner filter(BCON_NEW("name", BCON_UTF8("MÜLLER")));
    EXPECT_EQ(
        mongoc_collection_count_documents(collection.get(), filter.get(), nullptr, nullptr, nullptr, &error),
        1)
        << error.message;
    EXPECT_TRUE(mongoc_collection_drop(collection.get(), &error)) << error.message;
}

TEST(MongoSmoke, AuthServerAcceptsBothScramMechanisms) {
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_AUTH_URI");
    const QString password = testenv::Env("TALLOWMERE_MONGO_AUTH_PASSWORD");
    for (const char *mechanism : {"SCRAM-SHA-1", "SCRAM-SHA-256"}) {
        SCOPED_TRACE(mechanism);
        const Outcome ping = Ping(AuthUri(password, mechanism));
        EXPECT_TRUE(ping.Ok) << ping.Error.toStdString();
    }
    // The configured URI is pinged with its own settings as well as with each explicit mechanism.
    const Outcome plain = Ping(testenv::Env("TALLOWMERE_MONGO_AUTH_URI"));
    EXPECT_TRUE(plain.Ok) << plain.Error.toStdString();
}

TEST(MongoSmoke, AuthServerRefusesWrongPassword) {
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_AUTH_URI");
    for (const char *mechanism : {"SCRAM-SHA-1", "SCRAM-SHA-256"}) {
        SCOPED_TRACE(mechanism);
        const Outcome ping = Ping(AuthUri(QStringLiteral("not-the-password"), mechanism));
        EXPECT_FALSE(ping.Ok);
        // A wrong password fails in the client's authentication step, so the error carries the
        // client domain and the authenticate code rather than a server reply code.
        EXPECT_EQ(ping.Domain, uint32_t(MONGOC_ERROR_CLIENT)) << ping.Error.toStdString();
        EXPECT_EQ(ping.Code, uint32_t(MONGOC_ERROR_CLIENT_AUTHENTICATE)) << ping.Error.toStdString();
    }
}

} // namespace
