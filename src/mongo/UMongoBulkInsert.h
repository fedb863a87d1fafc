#pragma once

#include <QByteArray>
#include <QString>

#include <bson/bson.h>

#include <cstdint>
#include <memory>
#include <vector>

struct _mongoc_bulk_operation_t;
struct _mongoc_client_t;

// Documents gathered for one unordered bulk insert into one collection: the
// server stores every document it can and reports the others one by one, by
// their place in the batch. A batch belongs to no client while it is filled,
// so one thread can fill the next batch while another sends the last.
class TMongoBulkInsert {
public:
    struct TFailure {
        int Index = 0;
        QString Message;
    };
    struct TResult {
        // Documents the server acknowledged as stored.
        int Inserted = 0;
        // Documents the server refused, each with its own message.
        std::vector<TFailure> Failures;
        // The request as a whole failed (no per-document report): the driver's
        // error; Ok is false then.
        bool Ok = true;
        std::uint32_t Domain = 0;
        std::uint32_t Code = 0;
        QString Message;
    };

    TMongoBulkInsert();
    ~TMongoBulkInsert();
    TMongoBulkInsert(const TMongoBulkInsert &) = delete;
    TMongoBulkInsert &operator=(const TMongoBulkInsert &) = delete;

    // Copies the document into the batch.
    void Insert(const bson_t *document);
    int Count() const { return FCount; }
    qint64 Bytes() const { return FBytes; }
    // Sends the batch (once) through the client, into a collection of a
    // database, with the client's write concern, and reads the server's reply.
    TResult Execute(_mongoc_client_t *client, const QByteArray &database, const QByteArray &collection);

private:
    struct TBulkDeleter {
        void operator()(_mongoc_bulk_operation_t *bulk) const;
    };

    std::unique_ptr<_mongoc_bulk_operation_t, TBulkDeleter> FBulk;
    int FCount = 0;
    qint64 FBytes = 0;
};
