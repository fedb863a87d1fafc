/*
 * Collects documents into one unordered libmongoc bulk operation and sends it, turning the
 * server's reply into counts and per-document failures. Insert copies each document into the
 * operation and keeps a running count and byte total. Execute binds the client, database,
 * collection and write concern only at send time, then reads nInserted and writeErrors from the
 * reply, which is freed after either outcome.
 */
#include "mongo/UMongoBulkInsert.h"

#include "mongo/UMongoError.h"
#include "platform/UExceptions.h"

#include <mongoc/mongoc.h>

#include <cstring>

namespace {

// The per-document errors of a bulk reply: "writeErrors": [{index, code, errmsg}, ...].
void ReadWriteErrors(const bson_t &reply, std::vector<TMongoBulkInsert::TFailure> &failures) {
    bson_iter_t iter;
    bson_iter_t errors;
    if (!bson_iter_init_find(&iter, &reply, "writeErrors") || !BSON_ITER_HOLDS_ARRAY(&iter) ||
        !bson_iter_recurse(&iter, &errors))
        return;
    while (bson_iter_next(&errors)) {
        bson_iter_t member;
        if (!BSON_ITER_HOLDS_DOCUMENT(&errors) || !bson_iter_recurse(&errors, &member))
            continue;
        TMongoBulkInsert::TFailure failure;
        // -1 marks an entry whose index is missing or not a number; such entries are dropped
        // below, because they name no document of the batch.
        failure.Index = -1;
        while (bson_iter_next(&member)) {
            const char *key = bson_iter_key(&member);
            if (std::strcmp(key, "index") == 0 && BSON_ITER_HOLDS_NUMBER(&member))
                failure.Index = static_cast<int>(bson_iter_as_int64(&member));
            else if (std::strcmp(key, "errmsg") == 0 && BSON_ITER_HOLDS_UTF8(&member))
                failure.Message = QString::fromUtf8(bson_iter_utf8(&member, nullptr));
        }
        if (failure.Index >= 0)
            failures.push_back(std::move(failure));
    }
}

int ReadInserted(const bson_t &reply) {
    bson_iter_t iter;
    if (bson_iter_init_find(&iter, &reply, "nInserted") && BSON_ITER_HOLDS_NUMBER(&iter))
        return static_cast<int>(bson_iter_as_int64(&iter));
    return 0;
}

} // namespace

void TMongoBulkInsert::TBulkDeleter::operator()(_mongoc_bulk_operation_t *bulk) const {
    mongoc_bulk_operation_destroy(bulk);
}

// false makes the operation unordered: a refused document does not stop the ones after it.
TMongoBulkInsert::TMongoBulkInsert() : FBulk(mongoc_bulk_operation_new(false)) {}

TMongoBulkInsert::~TMongoBulkInsert() = default;

void TMongoBulkInsert::Insert(const bson_t *document) {
    bson_error_t error;
    if (!mongoc_bulk_operation_insert_with_opts(FBulk.get(), document, nullptr, &error))
        throw EMongoError(error);
    ++FCount;
    FBytes += document->len;
}

TMongoBulkInsert::TResult TMongoBulkInsert::Execute(mongoc_client_t *client, const QByteArray &database,
                                                    const QByteArray &collection) {
    TResult result;
    mongoc_bulk_operation_set_client(FBulk.get(), client);
    mongoc_bulk_operation_set_database(FBulk.get(), database.constData());
    mongoc_bulk_operation_set_collection(FBulk.get(), collection.constData());
    mongoc_bulk_operation_set_write_concern(FBulk.get(), mongoc_client_get_write_concern(client));
    bson_t reply;
    bson_error_t error;
    const uint32_t ok = mongoc_bulk_operation_execute(FBulk.get(), &reply, &error);
    result.Inserted = ReadInserted(reply);
    ReadWriteErrors(reply, result.Failures);
    // Example: a duplicate key at position 3 gives ok false with one failure of index 3, so Ok
    // stays true and only that document is reported; a connection failure, or an error with no
    // writeErrors, marks the whole request failed.
    if (!ok && (result.Failures.empty() || EMongoError::IsConnectionFailure(error.domain, error.code))) {
        result.Ok = false;
        result.Domain = error.domain;
        result.Code = error.code;
        result.Message = QString::fromUtf8(error.message);
    }
    bson_destroy(&reply);
    return result;
}
