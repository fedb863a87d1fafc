#pragma once

#include <QString>

#include <bson/bson.h>

#include <cstdint>
#include <memory>
#include <vector>

struct _mongoc_bulk_operation_t;
struct _mongoc_collection_t;

// Documents gathered for one unordered bulk insert into one collection: the
// server stores every document it can and reports the others one by one, by
// their place in the batch.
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

    explicit TMongoBulkInsert(_mongoc_collection_t *collection);
    ~TMongoBulkInsert();
    TMongoBulkInsert(const TMongoBulkInsert &) = delete;
    TMongoBulkInsert &operator=(const TMongoBulkInsert &) = delete;

    // Copies the document into the batch.
    void Insert(const bson_t *document);
    int Count() const { return FCount; }
    qint64 Bytes() const { return FBytes; }
    // Sends the batch (once) and reads the server's reply.
    TResult Execute();

private:
    struct TBulkDeleter {
        void operator()(_mongoc_bulk_operation_t *bulk) const;
    };

    std::unique_ptr<_mongoc_bulk_operation_t, TBulkDeleter> FBulk;
    int FCount = 0;
    qint64 FBytes = 0;
};
