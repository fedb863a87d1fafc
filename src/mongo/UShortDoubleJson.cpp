/*
 * Produces relaxed extended JSON of a BSON document, with each finite double written as its
 * shortest round-trip text. Write copies the document through TMarkedCopy. The copy swaps every
 * finite double, at any depth, for a marker string and records the double in order. libbson then
 * writes the copy, and Replace puts Number's text for each recorded double where its quoted,
 * escaped marker stands. A document with no finite double is written by libbson directly, and the
 * copy is discarded.
 */
#include "mongo/UShortDoubleJson.h"

#include "mongo/UBsonDocument.h"
#include "platform/UExceptions.h"

#include <QLocale>
#include <QRandomGenerator>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct TBsonTextDeleter {
    void operator()(char *text) const { bson_free(text); }
};

QString LibbsonJson(const bson_t *doc) {
    size_t length = 0;
    // The text is allocated by libbson, so the deleter frees it with bson_free; length gives its
    // byte count, so fromUtf8 does not scan for a terminator.
    std::unique_ptr<char, TBsonTextDeleter> text(bson_as_relaxed_extended_json(doc, &length));
    if (!text)
        throw EError(QStringLiteral("The document cannot be written as JSON"));
    return QString::fromUtf8(text.get(), static_cast<qsizetype>(length));
}

// libbson writes doubles with 20 significant digits and offers no other
// format. The copy carries each finite double as a marker string instead,
// which cannot occur in the data (it holds a random key), and the markers are
// replaced in libbson's text afterwards, so that libbson still writes every
// other value and every string's escaping.
class TMarkedCopy {
public:
    // The key is a random 64-bit number in hex, drawn once per copy, so that a data string
    // matching a marker is improbable.
    TMarkedCopy() : FKey(QString::number(QRandomGenerator::global()->generate64(), 16)) {}

    void Copy(const bson_t *source, bson_t *target) {
        bson_iter_t iter;
        if (!bson_iter_init(&iter, source))
            throw EError(QStringLiteral("The document cannot be written as JSON"));
        CopyMembers(&iter, target);
    }

    bool Marked() const { return !FValues.empty(); }

    QString Replace(QString json) const {
        for (std::size_t i = 0; i < FValues.size(); ++i)
            json.replace(QLatin1Char('"') + Escaped(i) + QLatin1Char('"'),
                         TShortDoubleJson::Number(FValues[i]));
        return json;
    }

private:
    void CopyMembers(bson_iter_t *iter, bson_t *target) {
        while (bson_iter_next(iter)) {
            const char *key = bson_iter_key(iter);
            const int keyLength = int(bson_iter_key_len(iter));
            // Non-finite doubles are not marked and keep libbson's own text.
            if (BSON_ITER_HOLDS_DOUBLE(iter) && std::isfinite(bson_iter_double(iter))) {
                const QByteArray marker = Marker(FValues.size()).toUtf8();
                FValues.push_back(bson_iter_double(iter));
                bson_append_utf8(target, key, keyLength, marker.constData(), int(marker.size()));
            } else if (BSON_ITER_HOLDS_DOCUMENT(iter) || BSON_ITER_HOLDS_ARRAY(iter)) {
                const bool array = BSON_ITER_HOLDS_ARRAY(iter);
                bson_iter_t child;
                bson_iter_recurse(iter, &child);
                bson_t nested;
                if (array)
                    bson_append_array_begin(target, key, keyLength, &nested);
                else
                    bson_append_document_begin(target, key, keyLength, &nested);
                CopyMembers(&child, &nested);
                if (array)
                    bson_append_array_end(target, &nested);
                else
                    bson_append_document_end(target, &nested);
            } else {
                bson_append_iter(target, key, keyLength, iter);
            }
        }
    }

    QString Marker(std::size_t index) const {
        return QChar(1) + FKey + QLatin1Char(':') + QString::number(index) + QChar(1);
    }
    // The marker as libbson writes it inside a JSON string.
    QString Escaped(std::size_t index) const {
        return QStringLiteral("\\u0001") + FKey + QLatin1Char(':') + QString::number(index) +
               QStringLiteral("\\u0001");
    }

    QString FKey;
    std::vector<double> FValues;
};

} // namespace

QString TShortDoubleJson::Number(double value) {
    // FloatingPointShortest gives the shortest text that reads back to the same value; e.g. 3.0
    // gives "3", which holds none of '.', 'e', 'n' or 'i' and so becomes "3.0", while 1e+20 keeps
    // its exponent unchanged.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    const bool wholeNumber = !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
                             !text.contains(QLatin1Char('n')) && !text.contains(QLatin1Char('i'));
    if (wholeNumber)
        text += QStringLiteral(".0");
    return text;
}

QString TShortDoubleJson::Write(const bson_t *doc) {
    TMarkedCopy marked;
    TBsonDocument copy;
    marked.Copy(doc, copy.Get());
    if (!marked.Marked())
        return LibbsonJson(doc);
    return marked.Replace(LibbsonJson(copy.Get()));
}
