#pragma once

#include "mongo/UMongoBulkInsert.h"

#include <QByteArray>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

struct _mongoc_client_t;
struct _mongoc_uri_t;

// Sends bulk inserts from a thread of its own, through a client of its own,
// so that the next batch can be read and built while one is on its way to
// the server. One batch at a time: Wait for it before the next Send.
class TMongoBulkSender {
public:
    // Opens a client to the server the address names and checks that it
    // answers; raises EMongoError when it does not.
    TMongoBulkSender(const _mongoc_uri_t *uri, const QByteArray &database, const QByteArray &collection);
    // Waits for a batch still on its way: what it holds must not be half-sent
    // when the client goes.
    ~TMongoBulkSender();
    TMongoBulkSender(const TMongoBulkSender &) = delete;
    TMongoBulkSender &operator=(const TMongoBulkSender &) = delete;

    const QByteArray &Collection() const { return FCollection; }
    // Hands the batch over and returns at once.
    void Send(std::unique_ptr<TMongoBulkInsert> batch);
    // A batch was sent and its result not yet taken.
    bool Busy() const { return FBusy; }
    // Waits for the batch sent last; its rows are counted into rows.
    TMongoBulkInsert::TResult Wait(int &rows);

private:
    struct TClientDeleter {
        void operator()(_mongoc_client_t *client) const;
    };

    void Run();

    std::unique_ptr<_mongoc_client_t, TClientDeleter> FClient;
    QByteArray FDatabase;
    QByteArray FCollection;
    std::mutex FMutex;
    std::condition_variable FChanged;
    // Guarded by FMutex: the batch to send, its result, and the end.
    std::unique_ptr<TMongoBulkInsert> FBatch;
    TMongoBulkInsert::TResult FResult;
    bool FDone = false;
    bool FQuit = false;
    // Touched by the owner's thread only.
    bool FBusy = false;
    std::thread FThread;
};
