/*
 * Owns a libbson document by value. Copying deep-copies it, and moving steals its buffer and
 * leaves the source empty but valid. Typed Append methods add members under UTF-8 keys whose
 * length is passed explicitly. FromJson accepts exactly one JSON document. ToJson writes a
 * document, and Indent lays that single-line JSON out with four spaces per level, copying string
 * literals unchanged.
 */
#include "mongo/UBsonDocument.h"

#include "mongo/UMongoError.h"
#include "mongo/UShortDoubleJson.h"
#include "platform/UExceptions.h"

#include <QStringEncoder>

#include <memory>

namespace {

// Lets unique_ptr destroy the reader on every path, including when a throw occurs.
struct TJsonReaderDeleter {
    void operator()(bson_json_reader_t *reader) const { bson_json_reader_destroy(reader); }
};

void NewLine(QString &out, int depth) {
    out += QLatin1Char('\n');
    out += QString(depth * 4, QLatin1Char(' '));
}

// Index of the first character at or after from that is not a blank.
qsizetype SkipBlanks(const QString &text, qsizetype from) {
    while (from < text.size() && text.at(from) == QLatin1Char(' '))
        ++from;
    return from;
}

// Copies the string literal starting at the quote at from; returns the index after its closing quote.
qsizetype CopyString(const QString &text, qsizetype from, QString &out) {
    qsizetype i = from + 1;
    while (i < text.size() && text.at(i) != QLatin1Char('"'))
        i += text.at(i) == QLatin1Char('\\') ? 2 : 1;
    // Stops at the text's end when the closing quote is missing.
    i = qMin(i + 1, text.size());
    out += QStringView(text).mid(from, i - from);
    return i;
}

} // namespace

TBsonDocument &TBsonDocument::operator=(const TBsonDocument &other) {
    if (this != &other) {
        // bson_copy_to initialises its destination, so the old contents are destroyed first.
        bson_destroy(&FDoc);
        bson_copy_to(other.Get(), &FDoc);
    }
    return *this;
}

TBsonDocument::TBsonDocument(TBsonDocument &&other) noexcept {
    bson_steal(&FDoc, &other.FDoc);
    // Re-initialised so the moved-from object still holds an empty document and can be destroyed
    // or reused.
    bson_init(&other.FDoc);
}

TBsonDocument &TBsonDocument::operator=(TBsonDocument &&other) noexcept {
    if (this != &other) {
        bson_destroy(&FDoc);
        bson_steal(&FDoc, &other.FDoc);
        bson_init(&other.FDoc);
    }
    return *this;
}

TBsonDocument TBsonDocument::FromJson(const QString &json) {
    const QByteArray utf8 = json.toUtf8();
    // Single-document mode, with the reader's default buffer size.
    std::unique_ptr<bson_json_reader_t, TJsonReaderDeleter> reader(bson_json_data_reader_new(false, 0));
    bson_json_data_reader_ingest(reader.get(), reinterpret_cast<const uint8_t *>(utf8.constData()),
                                 static_cast<size_t>(utf8.size()));
    bson_error_t error;
    TBsonDocument doc;
    // The reader returns 1 for a document read, 0 at the end of input and -1 on a parse error.
    const int first = bson_json_reader_read(reader.get(), &doc.FDoc, &error);
    if (first < 0)
        throw EMongoError(error);
    if (first == 0)
        throw EError(QStringLiteral("Empty JSON string"));
    // Whatever follows the document would otherwise be dropped without a word.
    TBsonDocument rest;
    const int second = bson_json_reader_read(reader.get(), &rest.FDoc, &error);
    if (second < 0)
        throw EMongoError(error);
    if (second > 0)
        throw EError(QStringLiteral("The text holds more than one JSON document"));
    return doc;
}

void TBsonDocument::AppendNull(const QByteArray &key) {
    bson_append_null(&FDoc, key.constData(), static_cast<int>(key.size()));
}

void TBsonDocument::AppendBool(const QByteArray &key, bool value) {
    bson_append_bool(&FDoc, key.constData(), static_cast<int>(key.size()), value);
}

void TBsonDocument::AppendInt32(const QByteArray &key, qint32 value) {
    bson_append_int32(&FDoc, key.constData(), static_cast<int>(key.size()), value);
}

void TBsonDocument::AppendInt64(const QByteArray &key, qint64 value) {
    bson_append_int64(&FDoc, key.constData(), static_cast<int>(key.size()), value);
}

void TBsonDocument::AppendDouble(const QByteArray &key, double value) {
    bson_append_double(&FDoc, key.constData(), static_cast<int>(key.size()), value);
}

// Returns false and leaves the document unchanged when the text is not a valid decimal.
bool TBsonDocument::AppendDecimal128(const QByteArray &key, const char *text) {
    bson_decimal128_t value;
    if (!bson_decimal128_from_string(text, &value))
        return false;
    bson_append_decimal128(&FDoc, key.constData(), static_cast<int>(key.size()), &value);
    return true;
}

void TBsonDocument::AppendDateTime(const QByteArray &key, qint64 msecs) {
    bson_append_date_time(&FDoc, key.constData(), static_cast<int>(key.size()), msecs);
}

void TBsonDocument::AppendUtf8(const QByteArray &key, QStringView text) {
    // Encoded into a buffer reused value after value.
    static thread_local QByteArray buffer;
    // One UTF-16 code unit never needs more than 3 UTF-8 bytes, so the size times 3 is enough. The
    // buffer only grows and is not shared between threads.
    const qsizetype needed = text.size() * 3 + 1;
    if (buffer.size() < needed)
        buffer.resize(needed);
    QStringEncoder encoder(QStringConverter::Utf8);
    const char *end = encoder.appendToBuffer(buffer.data(), text);
    // The length is passed explicitly, so the bytes need no terminator, and embedded NULs are
    // kept.
    bson_append_utf8(&FDoc, key.constData(), static_cast<int>(key.size()), buffer.constData(),
                     static_cast<int>(end - buffer.constData()));
}

void TBsonDocument::AppendDocument(const QByteArray &key, const TBsonDocument &document) {
    bson_append_document(&FDoc, key.constData(), static_cast<int>(key.size()), document.Get());
}

// Example: source {"v": [1, 2]} with name "v" appends [1, 2] under key. A source with another
// member, or where "v" is not an array, appends nothing and returns false.
bool TBsonDocument::AppendArrayOf(const QByteArray &key, const TBsonDocument &source, const char *name) {
    bson_iter_t iter;
    if (bson_count_keys(source.Get()) != 1 || !bson_iter_init_find(&iter, source.Get(), name) ||
        !BSON_ITER_HOLDS_ARRAY(&iter))
        return false;
    uint32_t length = 0;
    const uint8_t *data = nullptr;
    bson_iter_array(&iter, &length, &data);
    bson_t array;
    // The array is viewed in the source's buffer without copying; bson_append_array copies it into
    // this document.
    if (!bson_init_static(&array, data, length))
        return false;
    bson_append_array(&FDoc, key.constData(), static_cast<int>(key.size()), &array);
    return true;
}

void TBsonDocument::AppendBinary(const QByteArray &key, const quint8 *bytes, size_t length) {
    bson_append_binary(&FDoc, key.constData(), static_cast<int>(key.size()), BSON_SUBTYPE_BINARY, bytes,
                       static_cast<uint32_t>(length));
}

void TBsonDocument::RemoveMember(const QByteArray &key) {
    // Nothing is rebuilt when the key is absent.
    if (!bson_has_field(&FDoc, key.constData()))
        return;
    bson_t rest;
    bson_init(&rest);
    // The noinit variant needs an initialised destination, hence the bson_init above.
    bson_copy_to_excluding_noinit(&FDoc, &rest, key.constData(), nullptr);
    bson_destroy(&FDoc);
    bson_steal(&FDoc, &rest);
}

TBsonDocument TBsonDocument::CopyOf(const bson_t *doc) {
    TBsonDocument copy;
    // The empty document from the default construction is destroyed because bson_copy_to
    // initialises its destination.
    bson_destroy(&copy.FDoc);
    bson_copy_to(doc, &copy.FDoc);
    return copy;
}

TBsonDocument TBsonDocument::WithString(const char *key, const QString &value) {
    TBsonDocument doc;
    const QByteArray utf8 = value.toUtf8();
    BSON_APPEND_UTF8(doc.Get(), key, utf8.constData());
    return doc;
}

TBsonDocument TBsonDocument::WithInt(const char *key, int value) {
    TBsonDocument doc;
    BSON_APPEND_INT32(doc.Get(), key, value);
    return doc;
}

QString TBsonDocument::ToJson() const {
    return ToJson(&FDoc);
}

QString TBsonDocument::ToJson(const bson_t *doc) {
    return TShortDoubleJson::Write(doc);
}

// Example: { "a" : 1, "b" : [ ] } becomes "{", a newline, four spaces and "a" : 1, with a comma
// ending that line, the same indent with "b" : [], then a newline and "}". Empty brackets stay on
// one line, and characters outside strings other than brackets and commas are copied as they are.
QString TBsonDocument::Indent(const QString &json) {
    QString out;
    out.reserve(json.size() * 2);
    int depth = 0;
    qsizetype i = 0;
    while (i < json.size()) {
        const QChar c = json.at(i);
        if (c == QLatin1Char('"')) {
            i = CopyString(json, i, out);
            continue;
        }
        if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
            // Blanks after an opening bracket are skipped so the new line starts at its indent.
            const qsizetype next = SkipBlanks(json, i + 1);
            const QChar close = c == QLatin1Char('{') ? QLatin1Char('}') : QLatin1Char(']');
            if (next < json.size() && json.at(next) == close) {
                out += c;
                out += close;
                i = next + 1;
                continue;
            }
            out += c;
            NewLine(out, ++depth);
            i = next;
            continue;
        }
        if (c == QLatin1Char('}') || c == QLatin1Char(']')) {
            // The blank that came before a closing bracket is dropped so no line ends in spaces.
            while (out.endsWith(QLatin1Char(' ')))
                out.chop(1);
            NewLine(out, --depth);
            out += c;
        } else if (c == QLatin1Char(',')) {
            out += c;
            NewLine(out, depth);
            // Blanks after a comma would otherwise follow the new indent.
            i = SkipBlanks(json, i + 1);
            continue;
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}
