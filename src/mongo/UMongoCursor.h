#pragma once

#include <bson/bson.h>

struct _mongoc_cursor_t;

// Owns one libmongoc cursor. The document handed out by Next stays valid
// until the next call.
class TMongoCursor {
public:
    explicit TMongoCursor(_mongoc_cursor_t *cursor) : FCursor(cursor) {}
    ~TMongoCursor();
    TMongoCursor(const TMongoCursor &) = delete;
    TMongoCursor &operator=(const TMongoCursor &) = delete;

    // The next document, or nullptr at the end; raises EError when the query failed.
    const bson_t *Next();

private:
    _mongoc_cursor_t *FCursor;
};
