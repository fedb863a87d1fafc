#include "mongo/UBsonDocument.h"

#include "mongo/UMongoError.h"
#include "platform/UExceptions.h"

#include <memory>

namespace {

struct TBsonTextDeleter {
    void operator()(char *text) const { bson_free(text); }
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
    i = qMin(i + 1, text.size());
    out += QStringView(text).mid(from, i - from);
    return i;
}

} // namespace

TBsonDocument &TBsonDocument::operator=(const TBsonDocument &other) {
    if (this != &other) {
        bson_destroy(&FDoc);
        bson_copy_to(other.Get(), &FDoc);
    }
    return *this;
}

TBsonDocument::TBsonDocument(TBsonDocument &&other) noexcept {
    bson_steal(&FDoc, &other.FDoc);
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
    bson_error_t error;
    TBsonDocument doc;
    bson_destroy(&doc.FDoc);
    if (!bson_init_from_json(&doc.FDoc, utf8.constData(), utf8.size(), &error)) {
        bson_init(&doc.FDoc);
        throw EMongoError(error);
    }
    return doc;
}

TBsonDocument TBsonDocument::CopyOf(const bson_t *doc) {
    TBsonDocument copy;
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
    size_t length = 0;
    std::unique_ptr<char, TBsonTextDeleter> text(bson_as_relaxed_extended_json(doc, &length));
    if (!text)
        throw EError(QStringLiteral("The document cannot be written as JSON"));
    return QString::fromUtf8(text.get(), static_cast<qsizetype>(length));
}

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
            while (out.endsWith(QLatin1Char(' ')))
                out.chop(1);
            NewLine(out, --depth);
            out += c;
        } else if (c == QLatin1Char(',')) {
            out += c;
            NewLine(out, depth);
            i = SkipBlanks(json, i + 1);
            continue;
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}
