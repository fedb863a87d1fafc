#pragma once

#include <bson/bson.h>

#include <mutex>

struct _mongoc_cursor_t;

// Owns one libmongoc cursor, and the lock of its connection when given one
// (a cursor reads through the connection's client). The document handed out
// by Next stays valid until the next call.
class TMongoCursor {
public:
    explicit TMongoCursor(_mongoc_cursor_t *cursor, std::unique_lock<std::recursive_mutex> use = {})
        : FCursor(cursor), FUse(std::move(use)) {}
    ~TMongoCursor();
    TMongoCursor(const TMongoCursor &) = delete;
    TMongoCursor &operator=(const TMongoCursor &) = delete;

    // The next document, or nullptr at the end; raises EError when the query failed.
    const bson_t *Next();

private:
    _mongoc_cursor_t *FCursor;
    // Declared after the cursor: released once the cursor is destroyed.
    std::unique_lock<std::recursive_mutex> FUse;
};
