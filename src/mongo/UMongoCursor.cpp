/*
 * Steps through a driver cursor's documents one per Next call, freeing the cursor on destruction.
 */
#include "mongo/UMongoCursor.h"

#include "mongo/UMongoError.h"
#include "platform/UExceptions.h"

#include <mongoc/mongoc.h>

TMongoCursor::~TMongoCursor() {
    mongoc_cursor_destroy(FCursor);
}

const bson_t *TMongoCursor::Next() {
    const bson_t *doc = nullptr;
    if (mongoc_cursor_next(FCursor, &doc))
        return doc;
    // False means exhausted or failed; only the error check separates the two.
    bson_error_t error;
    if (mongoc_cursor_error(FCursor, &error))
        throw EMongoError(error);
    return nullptr;
}
