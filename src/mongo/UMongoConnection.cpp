#include "mongo/UMongoConnection.h"

#include "log/ULog.h"
#include "mongo/UMongoCursor.h"
#include "mongo/UMongoNames.h"
#include "platform/UExceptions.h"

#include <mongoc/mongoc.h>

#include <memory>

namespace {

// Limits on how long a connect or a command waits for an unreachable server.
constexpr int ConnectTimeoutMs = 10000;
constexpr int ServerSelectionTimeoutMs = 10000;

void ForwardDriverLog(mongoc_log_level_t level, const char *domain, const char *message, void *) {
    if (level <= MONGOC_LOG_LEVEL_INFO)
        TLog::GetLogger().Debug(
            QStringLiteral("mongoc %1: %2").arg(QString::fromUtf8(domain), QString::fromUtf8(message)));
}

// libmongoc must be initialised once per process before the first client and
// cleaned up once after the last one.
class TMongoLibrary {
public:
    static void Ensure() { static TMongoLibrary library; }

private:
    TMongoLibrary() {
        mongoc_init();
        mongoc_log_set_handler(ForwardDriverLog, nullptr);
    }
    ~TMongoLibrary() { mongoc_cleanup(); }
};

struct TUriDeleter {
    void operator()(mongoc_uri_t *uri) const { mongoc_uri_destroy(uri); }
};

EError ClientError(const bson_error_t &error) {
    return EError(QString::fromUtf8(error.message));
}

// The authentication mechanisms tried in turn: the challenge-response one of
// old servers while the driver still offers it, then SCRAM-SHA-1, then
// SCRAM-SHA-256 for servers that offer only that.
constexpr const char *MechanismCR = "MONGODB-CR";
constexpr const char *MechanismSha1 = "SCRAM-SHA-1";
constexpr const char *MechanismSha256 = "SCRAM-SHA-256";
const QString AdminDatabase = QStringLiteral("admin");

} // namespace

void TMongoConnection::TClientDeleter::operator()(_mongoc_client_t *client) const {
    mongoc_client_destroy(client);
}

void TMongoConnection::TCollectionDeleter::operator()(_mongoc_collection_t *collection) const {
    mongoc_collection_destroy(collection);
}

TMongoConnection::TMongoConnection() {
    TMongoLibrary::Ensure();
}

TMongoConnection::~TMongoConnection() {
    Disconnect();
}

TMongoConnection::TClient TMongoConnection::NewClient(const char *mechanism,
                                                      const QString &authSource) const {
    if (Port <= 0 || Port > 65535)
        throw EError(QStringLiteral("Invalid MongoDB server port %1").arg(Port));
    std::unique_ptr<mongoc_uri_t, TUriDeleter> uri(
        mongoc_uri_new_for_host_port(Host.toUtf8().constData(), static_cast<uint16_t>(Port)));
    if (!uri)
        throw EError(QStringLiteral("Invalid MongoDB server address %1:%2").arg(Host).arg(Port));
    const QByteArray database = Database.toUtf8();
    mongoc_uri_set_database(uri.get(), database.constData());
    mongoc_uri_set_option_as_int32(uri.get(), MONGOC_URI_CONNECTTIMEOUTMS, ConnectTimeoutMs);
    mongoc_uri_set_option_as_int32(uri.get(), MONGOC_URI_SERVERSELECTIONTIMEOUTMS, ServerSelectionTimeoutMs);
    if (mechanism) {
        mongoc_uri_set_username(uri.get(), UserName.toUtf8().constData());
        mongoc_uri_set_password(uri.get(), Password.toUtf8().constData());
        mongoc_uri_set_auth_mechanism(uri.get(), mechanism);
        mongoc_uri_set_auth_source(uri.get(), authSource.toUtf8().constData());
    }
    bson_error_t error;
    TClient client(mongoc_client_new_from_uri_with_error(uri.get(), &error));
    if (!client)
        throw ClientError(error);
    mongoc_client_set_error_api(client.get(), MONGOC_ERROR_API_VERSION_2);
    return client;
}

void TMongoConnection::Connect() {
    Disconnect();
    // Reaching the server comes first, so that an unreachable host fails once
    // with its own message instead of once per authentication attempt.
    Open();
    if (!UserName.isEmpty() && !Password.isEmpty()) {
        FClient.reset();
        Authenticate();
    }
}

// The driver connects lazily; a ping makes the TCP connection (and the
// authentication, when the client carries credentials) happen now.
static bool Ping(mongoc_client_t *client, bson_error_t *error) {
    const TBsonDocument ping = TBsonDocument::WithInt("ping", 1);
    bson_t reply;
    const bool ok = mongoc_client_command_simple(client, AdminDatabase.toUtf8().constData(), ping.Get(),
                                                 nullptr, &reply, error);
    bson_destroy(&reply);
    return ok;
}

void TMongoConnection::Open() {
    TClient client = NewClient(nullptr, {});
    bson_error_t error;
    if (!Ping(client.get(), &error))
        throw ClientError(error);
    FClient = std::move(client);
}

// Users are looked up in the connection's database first and then in
// "admin", where servers keep them unless told otherwise.
void TMongoConnection::Authenticate() {
    QString sha1Failure;
    if (TryAuthenticate(Database, sha1Failure))
        return;
    QString adminFailure;
    if (Database != AdminDatabase && TryAuthenticate(AdminDatabase, adminFailure))
        return;
    throw EError(sha1Failure + QStringLiteral(" (user ") + UserName + QStringLiteral(")"));
}

bool TMongoConnection::TryAuthenticate(const QString &authSource, QString &sha1Failure) {
    for (const char *mechanism : {MechanismCR, MechanismSha1, MechanismSha256}) {
        TClient client = NewClient(mechanism, authSource);
        bson_error_t error;
        if (Ping(client.get(), &error)) {
            TLog::GetLogger().Debug(QStringLiteral("TMongoConnection.Connect authenticated with %1 on %2")
                                        .arg(QString::fromLatin1(mechanism), authSource));
            FClient = std::move(client);
            return true;
        }
        const QString message = QString::fromUtf8(error.message);
        TLog::GetLogger().Debug(QStringLiteral("TMongoConnection.Connect %1 on %2: %3")
                                    .arg(QString::fromLatin1(mechanism), authSource, message));
        if (qstrcmp(mechanism, MechanismSha1) == 0)
            sha1Failure = message;
    }
    return false;
}

void TMongoConnection::LogOut() {
    // Servers since 6.0 no longer know "logout"; its failure is of no consequence
    // because freeing the client closes the authenticated sockets anyway.
    try {
        Execute(Database, TBsonDocument::WithInt("logout", 1));
    } catch (const EError &e) {
        TLog::GetLogger().Debug(QStringLiteral("TMongoConnection.Disconnect logout: ") + e.Message());
    }
}

void TMongoConnection::Disconnect() {
    if (!FClient)
        return;
    FCollection.reset();
    FCollectionName.clear();
    if (!UserName.isEmpty() && !Password.isEmpty())
        LogOut();
    FClient.reset();
}

bool TMongoConnection::Connected() const {
    if (!FClient)
        return false;
    bson_error_t error;
    return Ping(FClient.get(), &error);
}

mongoc_client_t *TMongoConnection::RequireClient() const {
    if (!FClient)
        throw EError(QStringLiteral("Not connected to MongoDB"));
    return FClient.get();
}

QString TMongoConnection::RunCommand(const QString &commandJson) {
    TLog::GetLogger().Debug(QStringLiteral("RunCommand: ") + commandJson);
    const TBsonDocument command = TBsonDocument::FromJson(commandJson);
    return Execute(Database, command).ToJson();
}

TBsonDocument TMongoConnection::RunCommand(const TBsonDocument &command) {
    return RunCommandOn(Database, command);
}

TBsonDocument TMongoConnection::RunCommandOn(const QString &database, const TBsonDocument &command) {
    TLog::GetLogger().Debug(QStringLiteral("RunCommand: ") + command.ToJson());
    return Execute(database, command);
}

TBsonDocument TMongoConnection::Execute(const QString &database, const TBsonDocument &command) {
    mongoc_client_t *client = RequireClient();
    bson_t reply;
    bson_error_t error;
    const bool ok = mongoc_client_command_simple(client, database.toUtf8().constData(), command.Get(),
                                                 nullptr, &reply, &error);
    TBsonDocument result = TBsonDocument::CopyOf(&reply);
    bson_destroy(&reply);
    if (!ok)
        throw ClientError(error);
    return result;
}

QString TMongoConnection::GetServerInfo() {
    return RunCommand(QStringLiteral("{ \"buildInfo\" : 1 }"));
}

mongoc_collection_t *TMongoConnection::Collection(const QString &name) {
    // The driver aborts the process on some names; refuse them here instead.
    const QString problem = TMongoNames::CollectionNameProblem(name);
    if (!problem.isEmpty())
        throw EError(QStringLiteral("MongoDB: ") + problem);
    if (Database.isEmpty())
        throw EError(QStringLiteral("MongoDB: no database is given"));
    mongoc_client_t *client = RequireClient();
    if (!FCollection || FCollectionName != name) {
        FCollection.reset(
            mongoc_client_get_collection(client, Database.toUtf8().constData(), name.toUtf8().constData()));
        FCollectionName = name;
    }
    return FCollection.get();
}

void TMongoConnection::InsertDocument(const QString &collection, const bson_t *document) {
    bson_error_t error;
    if (!mongoc_collection_insert_one(Collection(collection), document, nullptr, nullptr, &error))
        throw ClientError(error);
}

void TMongoConnection::DropCollection(const QString &collection) {
    RunCommand(TBsonDocument::WithString("drop", collection));
}

std::unique_ptr<TMongoCursor> TMongoConnection::Find(const QString &collection, const TBsonDocument &filter,
                                                     const TBsonDocument *projection, qint64 limit) {
    TBsonDocument options;
    if (projection)
        BSON_APPEND_DOCUMENT(options.Get(), "projection", projection->Get());
    if (limit > 0)
        BSON_APPEND_INT64(options.Get(), "limit", limit);
    return std::make_unique<TMongoCursor>(
        mongoc_collection_find_with_opts(Collection(collection), filter.Get(), options.Get(), nullptr));
}
