#pragma once

#include "mongo/UBsonDocument.h"

#include <QString>
#include <QStringList>

#include <memory>

struct _mongoc_client_t;
struct _mongoc_collection_t;
class TMongoCursor;

// The program's one connection to a MongoDB server and database. Host, port,
// database, user name and password are filled by the logon before Connect;
// every command, insert and query of the process goes through this client.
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

    // Opens a new client (freeing any old one) and authenticates when both user
    // name and password are given. Raises EError with the client's message.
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

    // Inserts one document into a collection of the current database; raises
    // when the server reports the write as failed.
    void InsertDocument(const QString &collection, const bson_t *document);
    // Drops a collection of the current database; raises when the server refuses.
    void DropCollection(const QString &collection);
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

    TClient NewClient(const char *mechanism, const QString &authSource) const;
    bool TryAuthenticate(const QString &authSource, QString &sha1Failure);
    void Open();
    void Authenticate();
    _mongoc_client_t *RequireClient() const;
    TBsonDocument Execute(const QString &database, const TBsonDocument &command);
    _mongoc_collection_t *Collection(const QString &name);
    void LogOut();

    TClient FClient;
    // The collection last written to, kept so that one insert per row does not
    // look the collection up again.
    TCollection FCollection;
    QString FCollectionName;
};
