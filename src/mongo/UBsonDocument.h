#pragma once

#include <QString>
#include <bson/bson.h>

// Owns one BSON document of libbson. Documents travel as extended JSON text
// between the program and the user; this is where that text is parsed and
// written.
class TBsonDocument {
public:
    TBsonDocument() { bson_init(&FDoc); }
    ~TBsonDocument() { bson_destroy(&FDoc); }
    TBsonDocument(const TBsonDocument &other) { bson_copy_to(other.Get(), &FDoc); }
    TBsonDocument &operator=(const TBsonDocument &other);
    TBsonDocument(TBsonDocument &&other) noexcept;
    TBsonDocument &operator=(TBsonDocument &&other) noexcept;

    // Parses extended JSON; raises EError with the parser's message when the text is not a document.
    static TBsonDocument FromJson(const QString &json);
    // A copy of a document libbson or libmongoc owns.
    static TBsonDocument CopyOf(const bson_t *doc);

    // A document with one string member, for commands that carry a name: the
    // name stays a value and never becomes part of the command's syntax.
    static TBsonDocument WithString(const char *key, const QString &value);
    // A document with one 32-bit integer member, such as { "ping" : 1 }.
    static TBsonDocument WithInt(const char *key, int value);

    bson_t *Get() { return &FDoc; }
    const bson_t *Get() const { return &FDoc; }
    bool IsEmpty() const { return bson_empty(&FDoc); }
    void Clear() { bson_reinit(&FDoc); }

    // Relaxed extended JSON, on one line.
    QString ToJson() const;
    // The same, one member per line, indented by four blanks a level.
    QString ToPrettyJson() const { return Indent(ToJson()); }

    static QString ToJson(const bson_t *doc);
    // Lays out JSON text one member per line; the text itself (strings, numbers,
    // member order) is left as it is.
    static QString Indent(const QString &json);

private:
    bson_t FDoc;
};
