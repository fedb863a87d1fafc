#include "mongo/UMongoBulkSender.h"

#include "mongo/UMongoError.h"

#include <mongoc/mongoc.h>

#include <csignal>
#include <pthread.h>

namespace {

// Stop signals belong to the thread that runs the record loop: a thread
// started while this lives inherits a mask without them.
class TStopSignalsBlocked {
public:
    TStopSignalsBlocked() {
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stopSignals, &FPrevious);
    }
    ~TStopSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &FPrevious, nullptr); }
    TStopSignalsBlocked(const TStopSignalsBlocked &) = delete;
    TStopSignalsBlocked &operator=(const TStopSignalsBlocked &) = delete;

private:
    sigset_t FPrevious;
};

} // namespace

void TMongoBulkSender::TClientDeleter::operator()(_mongoc_client_t *client) const {
    mongoc_client_destroy(client);
}

TMongoBulkSender::TMongoBulkSender(const mongoc_uri_t *uri, const QByteArray &database,
                                   const QByteArray &collection)
    : FDatabase(database), FCollection(collection) {
    bson_error_t error;
    FClient.reset(mongoc_client_new_from_uri_with_error(uri, &error));
    if (!FClient)
        throw EMongoError(error);
    mongoc_client_set_error_api(FClient.get(), MONGOC_ERROR_API_VERSION_2);
    // The driver connects (and authenticates) lazily: a server that will not
    // take a second connection is found here, not with the first batch.
    bson_t ping = BSON_INITIALIZER;
    BSON_APPEND_INT32(&ping, "ping", 1);
    const bool ok = mongoc_client_command_simple(FClient.get(), "admin", &ping, nullptr, nullptr, &error);
    bson_destroy(&ping);
    if (!ok)
        throw EMongoError(error);
    const TStopSignalsBlocked blocked;
    FThread = std::thread(&TMongoBulkSender::Run, this);
}

TMongoBulkSender::~TMongoBulkSender() {
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FQuit = true;
    }
    FChanged.notify_all();
    FThread.join();
}

void TMongoBulkSender::Send(std::unique_ptr<TMongoBulkInsert> batch) {
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FQueue.push_back(std::move(batch));
    }
    ++FOnTheirWay;
    FChanged.notify_all();
}

TMongoBulkInsert::TResult TMongoBulkSender::Wait(int &rows) {
    std::unique_lock<std::mutex> lock(FMutex);
    FChanged.wait(lock, [this] { return !FDone.empty(); });
    TDone done = std::move(FDone.front());
    FDone.pop_front();
    --FOnTheirWay;
    rows = done.Rows;
    return std::move(done.Result);
}

void TMongoBulkSender::Run() {
    std::unique_lock<std::mutex> lock(FMutex);
    for (;;) {
        // Batches handed over before the end are still sent: the owner waits for them.
        FChanged.wait(lock, [this] { return FQuit || !FQueue.empty(); });
        if (FQueue.empty())
            return;
        const std::unique_ptr<TMongoBulkInsert> batch = std::move(FQueue.front());
        FQueue.pop_front();
        lock.unlock();
        TDone done;
        done.Rows = batch->Count();
        done.Result = batch->Execute(FClient.get(), FDatabase, FCollection);
        lock.lock();
        FDone.push_back(std::move(done));
        FChanged.notify_all();
    }
}
