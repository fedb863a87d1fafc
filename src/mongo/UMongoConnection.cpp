#include "mongo/UMongoConnection.h"

#include "log/ULog.h"
#include "mongo/UMongoBulkSender.h"
#include "mongo/UMongoConnectionString.h"
#include "mongo/UMongoCursor.h"
#include "mongo/UMongoError.h"
#include "mongo/UMongoNames.h"
#include "mongo/UMongoSettings.h"
#include "mongo/UTlsKeyFile.h"
#include "platform/UExceptions.h"

#include <mongoc/mongoc.h>

#include <memory>
#include <thread>

namespace {

// Limits on how long a connect or a command waits for an unreachable server.
constexpr int ConnectTimeoutMs = 10000;
constexpr int ServerSelectionTimeoutMs = 10000;
// The thread that set the library up, the one the program's loggers belong to.
std::thread::id LoggingThread;

void ForwardDriverLog(mongoc_log_level_t level, const char *domain, const char *message, void *) {
    // A batch sender's thread has no logger of its own; what fails there
    // comes back with the batch's result.
    if (std::this_thread::get_id() != LoggingThread)
        return;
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
        LoggingThread = std::this_thread::get_id();
        mongoc_init();
        mongoc_log_set_handler(ForwardDriverLog, nullptr);
    }
    ~TMongoLibrary() { mongoc_cleanup(); }
};

// The authentication mechanisms tried in turn: the challenge-response one of
// old servers while the driver still offers it, then SCRAM-SHA-1, then
// SCRAM-SHA-256 for servers that offer only that.
constexpr const char *MechanismCR = "MONGODB-CR";
constexpr const char *MechanismSha1 = "SCRAM-SHA-1";
constexpr const char *MechanismSha256 = "SCRAM-SHA-256";
const QString AdminDatabase = QStringLiteral("admin");
const QString DefaultDatabase = QStringLiteral("test");

void SetOption(mongoc_uri_t *uri, const char *option, const QString &value) {
    if (!mongoc_uri_set_option_as_utf8(uri, option, value.toUtf8().constData()))
        throw EError(
            QStringLiteral("The MongoDB driver does not accept the option %1").arg(QLatin1String(option)));
}

void SetOption(mongoc_uri_t *uri, const char *option, bool value) {
    if (!mongoc_uri_set_option_as_bool(uri, option, value))
        throw EError(
            QStringLiteral("The MongoDB driver does not accept the option %1").arg(QLatin1String(option)));
}

// The driver connects lazily; a ping makes the TCP connection (and the
// authentication, when the client carries credentials) happen now.
bool Ping(mongoc_client_t *client, bson_error_t *error) {
    const TBsonDocument ping = TBsonDocument::WithInt("ping", 1);
    bson_t reply;
    const bool ok = mongoc_client_command_simple(client, AdminDatabase.toUtf8().constData(), ping.Get(),
                                                 nullptr, &reply, error);
    bson_destroy(&reply);
    return ok;
}

// Mechanisms that prove the user without a password: a client certificate,
// Kerberos, or the credentials of the cloud the program runs in.
bool NeedsNoPassword(const char *mechanism) {
    for (const char *name : {"MONGODB-X509", "GSSAPI", "MONGODB-AWS"})
        if (mechanism && qstricmp(mechanism, name) == 0)
            return true;
    return false;
}

// The driver crashes in its SCRAM step when a user comes without a password;
// the user means to log on, so the missing password is the error.
void RefuseUserWithoutPassword(const mongoc_uri_t *uri) {
    const char *user = mongoc_uri_get_username(uri);
    const char *password = mongoc_uri_get_password(uri);
    if (!user || !*user || (password && *password) || NeedsNoPassword(mongoc_uri_get_auth_mechanism(uri)))
        return;
    throw EError(QStringLiteral("The password of MongoDB user \"%1\" is missing: give it as Password or "
                                "in the connection string")
                     .arg(QString::fromUtf8(user)));
}

// OpenSSL asks for the password of an encrypted key on the terminal and
// waits there; the key is checked first, and OpenSSL always has an answer.
void GuardCertificateKey(mongoc_uri_t *uri) {
    if (!mongoc_uri_get_tls(uri))
        return;
    const char *keyFile = mongoc_uri_get_option_as_utf8(uri, MONGOC_URI_TLSCERTIFICATEKEYFILE, nullptr);
    if (!keyFile || !*keyFile)
        return;
    const char *password =
        mongoc_uri_get_option_as_utf8(uri, MONGOC_URI_TLSCERTIFICATEKEYFILEPASSWORD, nullptr);
    const bool given = password && *password;
    TTlsKeyFile::Check(QString::fromUtf8(keyFile), given ? QByteArray(password) : QByteArray(), given);
    if (!given)
        SetOption(uri, MONGOC_URI_TLSCERTIFICATEKEYFILEPASSWORD, QString());
}

} // namespace

void TMongoConnection::TClientDeleter::operator()(_mongoc_client_t *client) const {
    mongoc_client_destroy(client);
}

void TMongoConnection::TCollectionDeleter::operator()(_mongoc_collection_t *collection) const {
    mongoc_collection_destroy(collection);
}

void TMongoConnection::TUriDeleter::operator()(_mongoc_uri_t *uri) const {
    mongoc_uri_destroy(uri);
}

TMongoConnection::TMongoConnection() {
    TMongoLibrary::Ensure();
}

TMongoConnection::~TMongoConnection() {
    Disconnect();
}

void TMongoConnection::CheckConnectionString(const QString &uri) {
    TMongoLibrary::Ensure();
    bson_error_t error;
    TUri parsed(
        mongoc_uri_new_with_error(TMongoConnectionString::WithoutSecrets(uri).toUtf8().constData(), &error));
    if (!parsed)
        throw EMongoError(error);
}

QString TMongoConnection::DatabaseOf(const QString &uri) {
    TMongoLibrary::Ensure();
    TUri parsed(
        mongoc_uri_new_with_error(TMongoConnectionString::WithoutSecrets(uri).toUtf8().constData(), nullptr));
    const char *database = parsed ? mongoc_uri_get_database(parsed.get()) : nullptr;
    return database ? QString::fromUtf8(database) : QString();
}

QString TMongoConnection::Address() const {
    const QString hostPort = Host + QLatin1Char(':') + QString::number(Port);
    if (Uri.isEmpty())
        return hostPort;
    TUri parsed(
        mongoc_uri_new_with_error(TMongoConnectionString::WithoutSecrets(Uri).toUtf8().constData(), nullptr));
    if (!parsed)
        return hostPort;
    if (const char *srv = mongoc_uri_get_srv_hostname(parsed.get()))
        return QString::fromUtf8(srv);
    QStringList hosts;
    for (const mongoc_host_list_t *host = mongoc_uri_get_hosts(parsed.get()); host; host = host->next)
        hosts.append(QString::fromUtf8(host->host_and_port));
    return hosts.join(QLatin1Char(','));
}

QString TMongoConnection::AuthUserName() const {
    if (!UserName.isEmpty() || Uri.isEmpty())
        return UserName;
    TUri parsed(
        mongoc_uri_new_with_error(TMongoConnectionString::WithoutSecrets(Uri).toUtf8().constData(), nullptr));
    const char *user = parsed ? mongoc_uri_get_username(parsed.get()) : nullptr;
    return user ? QString::fromUtf8(user) : QString();
}

TMongoConnection::TUri TMongoConnection::HostPortUri() const {
    if (Port <= 0 || Port > 65535)
        throw EError(QStringLiteral("Invalid MongoDB server port %1").arg(Port));
    TUri uri(mongoc_uri_new_for_host_port(Host.toUtf8().constData(), static_cast<uint16_t>(Port)));
    if (!uri)
        throw EError(QStringLiteral("Invalid MongoDB server address %1:%2").arg(Host).arg(Port));
    mongoc_uri_set_database(uri.get(), Database.toUtf8().constData());
    mongoc_uri_set_option_as_int32(uri.get(), MONGOC_URI_CONNECTTIMEOUTMS, ConnectTimeoutMs);
    mongoc_uri_set_option_as_int32(uri.get(), MONGOC_URI_SERVERSELECTIONTIMEOUTMS, ServerSelectionTimeoutMs);
    mongoc_uri_set_option_as_int32(uri.get(), MONGOC_URI_SOCKETTIMEOUTMS, TMongoSettings::SocketTimeoutMs());
    return uri;
}

// The string is the user's word on how to connect; only what the logon gives
// beside it (credentials, TLS) is added, and the waiting limits when it sets none.
TMongoConnection::TUri TMongoConnection::ConnectionStringUri() const {
    TMongoConnectionString::TSecrets secrets;
    const QString text = TMongoConnectionString::WithoutSecrets(Uri, &secrets);
    bson_error_t error;
    TUri uri(mongoc_uri_new_with_error(text.toUtf8().constData(), &error));
    if (!uri)
        throw EMongoError(error);
    if (!UserName.isEmpty())
        mongoc_uri_set_username(uri.get(), UserName.toUtf8().constData());
    const QString password = Password.isEmpty() ? secrets.Password : Password;
    if (!password.isEmpty())
        mongoc_uri_set_password(uri.get(), password.toUtf8().constData());
    if (!secrets.CertificateKeyPassword.isEmpty())
        SetOption(uri.get(), MONGOC_URI_TLSCERTIFICATEKEYFILEPASSWORD, secrets.CertificateKeyPassword);
    if (!mongoc_uri_has_option(uri.get(), MONGOC_URI_CONNECTTIMEOUTMS))
        mongoc_uri_set_option_as_int32(uri.get(), MONGOC_URI_CONNECTTIMEOUTMS, ConnectTimeoutMs);
    if (!mongoc_uri_has_option(uri.get(), MONGOC_URI_SERVERSELECTIONTIMEOUTMS))
        mongoc_uri_set_option_as_int32(uri.get(), MONGOC_URI_SERVERSELECTIONTIMEOUTMS,
                                       ServerSelectionTimeoutMs);
    if (!mongoc_uri_has_option(uri.get(), MONGOC_URI_SOCKETTIMEOUTMS))
        mongoc_uri_set_option_as_int32(uri.get(), MONGOC_URI_SOCKETTIMEOUTMS,
                                       TMongoSettings::SocketTimeoutMs());
    return uri;
}

void TMongoConnection::ApplyTls(mongoc_uri_t *uri) const {
    if (!Tls.UseTls) {
        // A connection string may ask for TLS itself; the key's password,
        // kept apart from the string, must reach the driver all the same.
        if (!Uri.isEmpty() && !Tls.CertificateKeyPassword.isEmpty())
            SetOption(uri, MONGOC_URI_TLSCERTIFICATEKEYFILEPASSWORD, Tls.CertificateKeyPassword);
        return;
    }
    SetOption(uri, MONGOC_URI_TLS, true);
    if (!Tls.CAFile.isEmpty())
        SetOption(uri, MONGOC_URI_TLSCAFILE, Tls.CAFile);
    if (!Tls.CertificateKeyFile.isEmpty())
        SetOption(uri, MONGOC_URI_TLSCERTIFICATEKEYFILE, Tls.CertificateKeyFile);
    if (!Tls.CertificateKeyPassword.isEmpty())
        SetOption(uri, MONGOC_URI_TLSCERTIFICATEKEYFILEPASSWORD, Tls.CertificateKeyPassword);
    if (Tls.AllowInvalidCertificates)
        SetOption(uri, MONGOC_URI_TLSALLOWINVALIDCERTIFICATES, true);
    if (Tls.AllowInvalidHostnames)
        SetOption(uri, MONGOC_URI_TLSALLOWINVALIDHOSTNAMES, true);
}

TMongoConnection::TUri TMongoConnection::BaseUri() const {
    TUri uri = Uri.isEmpty() ? HostPortUri() : ConnectionStringUri();
    ApplyTls(uri.get());
    return uri;
}

TMongoConnection::TClient TMongoConnection::NewClient(const mongoc_uri_t *uri) {
    bson_error_t error;
    TClient client(mongoc_client_new_from_uri_with_error(uri, &error));
    if (!client)
        throw EMongoError(error);
    mongoc_client_set_error_api(client.get(), MONGOC_ERROR_API_VERSION_2);
    return client;
}

TMongoConnection::TClient TMongoConnection::NewClient(const mongoc_uri_t *base, const char *mechanism,
                                                      const QString &authSource) const {
    TUri uri(mongoc_uri_copy(base));
    mongoc_uri_set_username(uri.get(), UserName.toUtf8().constData());
    mongoc_uri_set_password(uri.get(), Password.toUtf8().constData());
    mongoc_uri_set_auth_mechanism(uri.get(), mechanism);
    mongoc_uri_set_auth_source(uri.get(), authSource.toUtf8().constData());
    return NewClient(uri.get());
}

void TMongoConnection::Connect() {
    const std::lock_guard<std::recursive_mutex> use(FUse);
    Disconnect();
    const TUri base = BaseUri();
    if (!Uri.isEmpty() && Database.isEmpty()) {
        const char *database = mongoc_uri_get_database(base.get());
        Database = database ? QString::fromUtf8(database) : DefaultDatabase;
    }
    GuardCertificateKey(base.get());
    if (!Uri.isEmpty()) {
        // Mechanism and source are the connection string's, or the driver's
        // own choice: one attempt, and its failure as the driver words it.
        RefuseUserWithoutPassword(base.get());
        Open(base.get());
        return;
    }
    // Reaching the server comes first, so that an unreachable host fails once
    // with its own message instead of once per authentication attempt.
    Open(base.get());
    if (!UserName.isEmpty() && !Password.isEmpty()) {
        FClient.reset();
        Authenticate(base.get());
    }
}

void TMongoConnection::Open(const mongoc_uri_t *base) {
    TClient client = NewClient(base);
    bson_error_t error;
    if (!Ping(client.get(), &error)) {
        EMongoError failure(error);
        if (failure.IsAuthenticationFailure())
            throw EMongoError(error.domain, error.code,
                              failure.Message() + QStringLiteral(" (user ") + AuthUserName() +
                                  QStringLiteral(")"));
        throw failure;
    }
    FClient = std::move(client);
}

// Users are looked up in the connection's database first and then in
// "admin", where servers keep them unless told otherwise.
void TMongoConnection::Authenticate(const mongoc_uri_t *base) {
    QString sha1Failure;
    std::uint32_t domain = MONGOC_ERROR_CLIENT;
    std::uint32_t code = MONGOC_ERROR_CLIENT_AUTHENTICATE;
    if (TryAuthenticate(base, Database, sha1Failure, domain, code))
        return;
    QString adminFailure;
    std::uint32_t adminDomain = 0;
    std::uint32_t adminCode = 0;
    if (Database != AdminDatabase &&
        TryAuthenticate(base, AdminDatabase, adminFailure, adminDomain, adminCode))
        return;
    throw EMongoError(domain, code, sha1Failure + QStringLiteral(" (user ") + UserName + QStringLiteral(")"));
}

bool TMongoConnection::TryAuthenticate(const mongoc_uri_t *base, const QString &authSource,
                                       QString &sha1Failure, std::uint32_t &domain, std::uint32_t &code) {
    for (const char *mechanism : {MechanismCR, MechanismSha1, MechanismSha256}) {
        TClient client = NewClient(base, mechanism, authSource);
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
        if (qstrcmp(mechanism, MechanismSha1) == 0) {
            sha1Failure = message;
            domain = error.domain;
            code = error.code;
        }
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
    const std::lock_guard<std::recursive_mutex> use(FUse);
    if (!FClient)
        return;
    FCollection.reset();
    FCollectionName.clear();
    FStoresAllNumbers = -1; // the next connect may reach another server
    if (!UserName.isEmpty() && !Password.isEmpty())
        LogOut();
    FClient.reset();
}

bool TMongoConnection::Connected() const {
    const std::lock_guard<std::recursive_mutex> use(FUse);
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
    const std::lock_guard<std::recursive_mutex> use(FUse);
    mongoc_client_t *client = RequireClient();
    bson_t reply;
    bson_error_t error;
    const bool ok = mongoc_client_command_simple(client, database.toUtf8().constData(), command.Get(),
                                                 nullptr, &reply, &error);
    TBsonDocument result = TBsonDocument::CopyOf(&reply);
    bson_destroy(&reply);
    if (!ok)
        throw EMongoError(error);
    return result;
}

bool TMongoConnection::StoresAllNumbers() {
    const std::lock_guard<std::recursive_mutex> use(FUse);
    if (FStoresAllNumbers < 0) {
        FStoresAllNumbers = 1;
        try {
            const TBsonDocument info =
                Execute(QStringLiteral("admin"), TBsonDocument::WithInt("buildInfo", 1));
            bson_iter_t it;
            if (bson_iter_init_find(&it, info.Get(), "ferretdbVersion"))
                FStoresAllNumbers = 0;
        } catch (const EError &) {
            // A server that does not say is taken as MongoDB.
        }
    }
    return FStoresAllNumbers == 1;
}

QString TMongoConnection::GetServerInfo() {
    return RunCommand(QStringLiteral("{ \"buildInfo\" : 1 }"));
}

mongoc_collection_t *TMongoConnection::Collection(const QString &name) {
    mongoc_client_t *client = RequireClient();
    if (!FCollection || FCollectionName != name) {
        // The driver aborts the process on some names; refuse them here
        // instead, once per collection rather than once per document.
        const QString problem = TMongoNames::CollectionNameProblem(name);
        if (!problem.isEmpty())
            throw EError(QStringLiteral("MongoDB: ") + problem);
        if (Database.isEmpty())
            throw EError(QStringLiteral("MongoDB: no database is given"));
        FCollection.reset(
            mongoc_client_get_collection(client, Database.toUtf8().constData(), name.toUtf8().constData()));
        FCollectionName = name;
    }
    return FCollection.get();
}

void TMongoConnection::InsertDocument(const QString &collection, const bson_t *document) {
    const std::lock_guard<std::recursive_mutex> use(FUse);
    bson_error_t error;
    if (!mongoc_collection_insert_one(Collection(collection), document, nullptr, nullptr, &error))
        throw EMongoError(error);
}

std::unique_ptr<TMongoBulkInsert> TMongoConnection::NewBulkInsert(const QString &collection) {
    const std::lock_guard<std::recursive_mutex> use(FUse);
    Collection(collection); // refuses a name the driver would abort on
    return std::make_unique<TMongoBulkInsert>();
}

TMongoBulkInsert::TResult TMongoConnection::SendBulkInsert(TMongoBulkInsert &bulk,
                                                           const QString &collection) {
    const std::lock_guard<std::recursive_mutex> use(FUse);
    Collection(collection);
    return bulk.Execute(RequireClient(), Database.toUtf8(), collection.toUtf8());
}

std::unique_ptr<TMongoBulkSender> TMongoConnection::NewBulkSender(const QString &collection) {
    const std::lock_guard<std::recursive_mutex> use(FUse);
    Collection(collection);
    // The client's own address carries the credentials and the mechanism
    // that the logon settled on, and the TLS settings.
    return std::make_unique<TMongoBulkSender>(mongoc_client_get_uri(RequireClient()), Database.toUtf8(),
                                              collection.toUtf8());
}

void TMongoConnection::DropCollection(const QString &collection) {
    RunCommand(TBsonDocument::WithString("drop", collection));
}

qint64 TMongoConnection::CountDocuments(const QString &collection) {
    const TBsonDocument filter;
    bson_error_t error;
    const int64_t count = mongoc_collection_count_documents(Collection(collection), filter.Get(), nullptr,
                                                            nullptr, nullptr, &error);
    if (count < 0)
        throw EMongoError(error);
    return count;
}

std::unique_ptr<TMongoCursor> TMongoConnection::Find(const QString &collection, const TBsonDocument &filter,
                                                     const TBsonDocument *projection, qint64 limit) {
    TBsonDocument options;
    if (projection)
        BSON_APPEND_DOCUMENT(options.Get(), "projection", projection->Get());
    if (limit > 0)
        BSON_APPEND_INT64(options.Get(), "limit", limit);
    // The cursor reads through the client: it keeps the lock until it goes.
    std::unique_lock<std::recursive_mutex> use(FUse);
    return std::make_unique<TMongoCursor>(
        mongoc_collection_find_with_opts(Collection(collection), filter.Get(), options.Get(), nullptr),
        std::move(use));
}
