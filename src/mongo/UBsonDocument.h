#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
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

    // Parses extended JSON; raises EError with the parser's message when the
    // text is not one document (two documents one after the other are not).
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

    // Members of a row being built. Keys come already in UTF-8 so that a row
    // costs no name encoding; a key holding "\0" is cut there by libbson.
    void AppendNull(const QByteArray &key);
    void AppendBool(const QByteArray &key, bool value);
    void AppendInt32(const QByteArray &key, qint32 value);
    void AppendInt64(const QByteArray &key, qint64 value);
    void AppendDouble(const QByteArray &key, double value);
    // A Decimal128 from its text ("-12.50", "1E+40"); false, and nothing
    // appended, when the text is no Decimal128.
    bool AppendDecimal128(const QByteArray &key, const char *text);
    // Milliseconds since 1970-01-01 00:00 UTC.
    void AppendDateTime(const QByteArray &key, qint64 msecs);
    void AppendUtf8(const QByteArray &key, QStringView text);
    void AppendDocument(const QByteArray &key, const TBsonDocument &document);
    // The array member name of source as member key of this document; false
    // when source holds anything but that one array.
    bool AppendArrayOf(const QByteArray &key, const TBsonDocument &source, const char *name);
    void AppendBinary(const QByteArray &key, const quint8 *bytes, size_t length);
    // Drops the member key, when there is one.
    void RemoveMember(const QByteArray &key);

    // Relaxed extended JSON, on one line, doubles in their shortest exact form.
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
