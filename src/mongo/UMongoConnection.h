#pragma once

#include "mongo/UBsonDocument.h"
#include "mongo/UMongoBulkInsert.h"
#include "mongo/UMongoTlsOptions.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>

struct _mongoc_client_t;
struct _mongoc_collection_t;
struct _mongoc_uri_t;
class TMongoBulkSender;
class TMongoCursor;

// The program's one connection to a MongoDB server and database. Host, port
// (or a connection string), database, user name, password and TLS settings
// are filled by the logon before Connect; every command, insert and query of
// the process goes through this client. A conversion's thread and the
// window's may use it at the same time: each call (and a cursor for as long as
// it lives) holds the connection's lock, since the driver's client is not
// made for two threads.
class TMongoConnection {
public:
    TMongoConnection();
    ~TMongoConnection();
    TMongoConnection(const TMongoConnection &) = delete;
    TMongoConnection &operator=(const TMongoConnection &) = delete;

    QString Host;
    int Port = 27017;
    QString Database;
    QString UserName;
    QString Password;
    // A connection string ("mongodb://" or "mongodb+srv://"). When set it names
    // the servers instead of Host and Port, and its options (replica set, read
    // preference, authentication source and mechanism, timeouts, TLS) are the
    // driver's to apply; UserName and Password, when given, replace its own.
    // An empty Database means the one the string names, or "test".
    QString Uri;
    // Applied when UseTls is set, over whatever the connection string says.
    TMongoTlsOptions Tls;

    // Opens a new client (freeing any old one) and authenticates when both user
    // name and password are given. Raises EMongoError with the driver's
    // message (and its domain and code) or EError for settings out of range.
    void Connect();
    // Frees the client; never raises.
    void Disconnect();
    // A client exists and answers a ping. Never raises.
    bool Connected() const;

    // Runs an extended-JSON command on the current database and returns the reply as JSON.
    QString RunCommand(const QString &commandJson);
    // The same for a command built as a document.
    TBsonDocument RunCommand(const TBsonDocument &command);
    // A command on another database than the current one, such as "admin".
    TBsonDocument RunCommandOn(const QString &database, const TBsonDocument &command);
    // The reply to { "buildInfo" : 1 }.
    QString GetServerInfo();
    // Whether the server stores every number BSON has: Decimal128 and the
    // non-finite doubles. FerretDB 1.x refuses them (and drops the
    // connection). Asked once per connection.
    bool StoresAllNumbers();

    // Raises EMongoError with the driver's message when the driver does not
    // accept a connection string.
    static void CheckConnectionString(const QString &uri);
    // The database a connection string names; empty when it names none or is malformed.
    static QString DatabaseOf(const QString &uri);
    // The servers addressed, without any password: "host:port", the host list
    // of the connection string or its SRV name.
    QString Address() const;
    // The user that authenticates: UserName, or the one of the connection string.
    QString AuthUserName() const;

    // Inserts one document into a collection of the current database; raises
    // when the server reports the write as failed.
    void InsertDocument(const QString &collection, const bson_t *document);
    // An empty unordered bulk insert into a collection of the current database.
    std::unique_ptr<TMongoBulkInsert> NewBulkInsert(const QString &collection);
    // Sends a bulk insert through this connection and waits for the reply.
    TMongoBulkInsert::TResult SendBulkInsert(TMongoBulkInsert &bulk, const QString &collection);
    // A sender of bulk inserts into a collection of the current database,
    // through a client of its own to the same server with the same
    // credentials; raises EMongoError when that client cannot reach it.
    std::unique_ptr<TMongoBulkSender> NewBulkSender(const QString &collection);
    // Drops a collection of the current database; raises when the server refuses.
    void DropCollection(const QString &collection);
    // The documents of a collection of the current database, counted one by
    // one (not the collection's stored estimate); raises when the server refuses.
    qint64 CountDocuments(const QString &collection);
    // Opens a find on a collection of the current database; limit 0 means none.
    std::unique_ptr<TMongoCursor> Find(const QString &collection, const TBsonDocument &filter,
                                       const TBsonDocument *projection, qint64 limit);

private:
    struct TClientDeleter {
        void operator()(_mongoc_client_t *client) const;
    };
    struct TCollectionDeleter {
        void operator()(_mongoc_collection_t *collection) const;
    };
    using TClient = std::unique_ptr<_mongoc_client_t, TClientDeleter>;
    using TCollection = std::unique_ptr<_mongoc_collection_t, TCollectionDeleter>;
    struct TUriDeleter {
        void operator()(_mongoc_uri_t *uri) const;
    };
    using TUri = std::unique_ptr<_mongoc_uri_t, TUriDeleter>;

    TUri BaseUri() const;
    TUri HostPortUri() const;
    TUri ConnectionStringUri() const;
    void ApplyTls(_mongoc_uri_t *uri) const;
    static TClient NewClient(const _mongoc_uri_t *uri);
    TClient NewClient(const _mongoc_uri_t *base, const char *mechanism, const QString &authSource) const;
    bool TryAuthenticate(const _mongoc_uri_t *base, const QString &authSource, QString &sha1Failure,
                         std::uint32_t &domain, std::uint32_t &code);
    void Open(const _mongoc_uri_t *base);
    void Authenticate(const _mongoc_uri_t *base);
    _mongoc_client_t *RequireClient() const;
    TBsonDocument Execute(const QString &database, const TBsonDocument &command);
    _mongoc_collection_t *Collection(const QString &name);
    void LogOut();

    // Recursive: a call may make others (Disconnect logs out through Execute).
    mutable std::recursive_mutex FUse;
    TClient FClient;
    // The collection last written to, kept so that one insert per row does not
    // look the collection up again.
    TCollection FCollection;
    QString FCollectionName;
    int FStoresAllNumbers = -1; // unknown until asked
};
