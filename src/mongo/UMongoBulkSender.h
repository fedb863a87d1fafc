#pragma once

#include "mongo/UMongoBulkInsert.h"

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

struct _mongoc_client_t;
struct _mongoc_uri_t;

// Sends bulk inserts from a thread of its own, through a client of its own,
// so that the next batch can be read and built while others are on their way
// to the server. Batches handed over wait in a queue and go out one after
// another, in the order given; their results come back in that order.
class TMongoBulkSender {
public:
    // Opens a client to the server the address names and checks that it
    // answers; raises EMongoError when it does not.
    TMongoBulkSender(const _mongoc_uri_t *uri, const QByteArray &database, const QByteArray &collection);
    // Sends what is queued still and waits for it: nothing may be half-sent
    // when the client goes.
    ~TMongoBulkSender();
    TMongoBulkSender(const TMongoBulkSender &) = delete;
    TMongoBulkSender &operator=(const TMongoBulkSender &) = delete;

    const QByteArray &Collection() const { return FCollection; }
    // Queues the batch and returns at once.
    void Send(std::unique_ptr<TMongoBulkInsert> batch);
    // Batches sent whose result was not yet taken.
    int OnTheirWay() const { return FOnTheirWay; }
    // Waits for the oldest batch sent; its rows are counted into rows.
    TMongoBulkInsert::TResult Wait(int &rows);

private:
    struct TClientDeleter {
        void operator()(_mongoc_client_t *client) const;
    };
    struct TDone {
        int Rows = 0;
        TMongoBulkInsert::TResult Result;
    };

    void Run();

    std::unique_ptr<_mongoc_client_t, TClientDeleter> FClient;
    QByteArray FDatabase;
    QByteArray FCollection;
    std::mutex FMutex;
    std::condition_variable FChanged;
    // Guarded by FMutex: the batches to send, the results not yet taken, the end.
    std::deque<std::unique_ptr<TMongoBulkInsert>> FQueue;
    std::deque<TDone> FDone;
    bool FQuit = false;
    // Touched by the owner's thread only.
    int FOnTheirWay = 0;
    std::thread FThread;
};
