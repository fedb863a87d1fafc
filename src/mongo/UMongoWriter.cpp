#include "mongo/UMongoWriter.h"

#include "log/ULog.h"
#include "mongo/UBsonDocument.h"
#include "mongo/UMongoConnection.h"
#include "parsing/UDateFormatParser.h"
#include "platform/UExceptions.h"

#include <QDateTime>
#include <QStringEncoder>

#include <cmath>
#include <limits>

const QString TMongoWriter::NotDate = QStringLiteral("not_date");

namespace {

const QString CannotDetect = QStringLiteral("Cannot Detect");

// Only notations in the year-month-day order with "-" separators are trusted
// to be dates; every other detection leaves the field's values untyped by date.
bool IsDateFieldFormat(const QString &format) {
    return format.contains(QLatin1String("yy")) && format.contains(QLatin1String("dd")) &&
           format.contains(QLatin1Char('-'));
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The standard integer conversion: leading blanks, an optional sign, then
// decimal digits or hexadecimal ones after "$" or "0x"; nothing may follow.
bool ParseInt64(QStringView text, qint64 &result) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return false;
    // Accumulated as a negative number so that the smallest value fits.
    const qint64 limit = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (; i < n; ++i) {
        const int digit = base == 10 ? (text[i] >= u'0' && text[i] <= u'9' ? text[i].unicode() - u'0' : -1)
                                     : HexDigit(text[i]);
        if (digit < 0)
            return false;
        if (value < (limit + digit) / base)
            return false;
        value = value * base - digit;
    }
    if (!negative) {
        if (value == limit)
            return false;
        value = -value;
    }
    result = value;
    return true;
}

// Numbers start with a digit, a sign or the decimal separator; checking that
// first keeps the costly locale conversion away from ordinary strings.
bool MayBeNumber(QStringView text, QChar decimalPoint) {
    for (const QChar c : text) {
        if (c == u' ')
            continue;
        return c.isDigit() || c == u'-' || c == u'+' || c == decimalPoint || c == u'$';
    }
    return false;
}

bool ParseDouble(const QLocale &locale, QStringView text, double &result) {
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return false;
    result = value;
    return true;
}

int StrictNumber(QStringView part, const QString &text) {
    bool ok = false;
    const int value = part.toInt(&ok);
    if (!ok)
        throw EConvertError(
            QStringLiteral("'%1' is not a valid integer value in %2").arg(part.toString(), text));
    return value;
}

int LenientNumber(QStringView part) {
    bool ok = false;
    const int value = part.toInt(&ok);
    return ok ? value : 0;
}

qint64 ToBsonDate(const QDateTime &dateTime) {
    // The wall-clock time as written; no time-zone shift on the way.
    return QDateTime(dateTime.date(), dateTime.time(), Qt::UTC).toMSecsSinceEpoch();
}

// UTF-8 of a text, encoded into a buffer the writer reuses row after row.
struct TUtf8 {
    const char *Data;
    int Size;
};

TUtf8 EncodeUtf8(QByteArray &buffer, QStringView text) {
    const qsizetype needed = text.size() * 3 + 1;
    if (buffer.size() < needed)
        buffer.resize(needed);
    QStringEncoder encoder(QStringConverter::Utf8);
    char *end = encoder.appendToBuffer(buffer.data(), text);
    return {buffer.constData(), static_cast<int>(end - buffer.constData())};
}

QByteArray &Utf8Buffer() {
    static thread_local QByteArray buffer;
    return buffer;
}

} // namespace

TMongoWriter::TMongoWriter()
    : FDateParser(std::make_unique<TDateFormatParser>()), FLocale(QLocale::system()) {
    bson_init(&FDocument);
    FLocale.setNumberOptions(QLocale::RejectGroupSeparator);
}

TMongoWriter::~TMongoWriter() {
    bson_destroy(&FDocument);
}

void TMongoWriter::SetLocale(const QLocale &locale) {
    FLocale = locale;
    FLocale.setNumberOptions(QLocale::RejectGroupSeparator);
}

void TMongoWriter::SetFieldNames(const QStringList &names) {
    FFieldNames = names;
    FHasDuplicateKeys = QStringList(names).removeDuplicates() != 0;
    FColumns.clear();
    FColumns.reserve(names.size());
    for (const QString &name : names) {
        TColumn column;
        column.Key = name.toUtf8();
        column.CacheKey = name.toLower();
        FColumns.push_back(std::move(column));
    }
}

QString TMongoWriter::GetDesc() const {
    return QStringLiteral("To Collection: ") + FCollectionName;
}

QString TMongoWriter::CachedDateFormat(const QString &fieldName) const {
    return FDateFormats.value(fieldName.toLower());
}

void TMongoWriter::BeforeWork() {
    DropCollectionIfNeed();
    bson_reinit(&FDocument);
}

void TMongoWriter::DropCollectionIfNeed() {
    if (FLoadType.toLower() != QLatin1String("replace"))
        return;
    // The name travels as a string value of the command, never as command text.
    const TBsonDocument command = TBsonDocument::WithString("drop", FCollectionName);
    try {
        if (!FConnection)
            throw EError(QStringLiteral("Not connected to MongoDB"));
        FConnection->RunCommand(command);
    } catch (const EError &e) {
        TLog::GetLogger().Debug(QStringLiteral("TMongoWriter.DropCollectionIfNeed: ") + command.ToJson() +
                                QLatin1Char(' ') + e.Message());
    }
}

void TMongoWriter::ClearValues() {
    bson_reinit(&FDocument);
}

void TMongoWriter::Write() {
    if (!FConnection)
        throw EError(QStringLiteral("Not connected to MongoDB"));
    FConnection->InsertDocument(FCollectionName, &FDocument);
}

TMongoWriter::TColumn &TMongoWriter::ColumnAt(int index) {
    if (index < 0 || index >= static_cast<int>(FColumns.size()))
        throw EError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FColumns[static_cast<size_t>(index)];
}

void TMongoWriter::RemoveMember(const TColumn &column) {
    if (!bson_has_field(&FDocument, column.Key.constData()))
        return;
    bson_t rest;
    bson_init(&rest);
    bson_copy_to_excluding_noinit(&FDocument, &rest, column.Key.constData(), nullptr);
    bson_destroy(&FDocument);
    bson_steal(&FDocument, &rest);
}

void TMongoWriter::SetValue(int index, const QString &value) {
    TColumn &column = ColumnAt(index);
    if (FHasDuplicateKeys)
        RemoveMember(column);
    if (!value.isEmpty()) {
        const QChar first = value.front();
        const QChar last = value.back();
        if (first == u'{' && last == u'}') {
            AppendEmbeddedDocument(column, value);
            return;
        }
        if (first == u'[' && last == u']') {
            AppendArray(column, value);
            return;
        }
        if (first == u'N' && value.startsWith(QLatin1String("Number")) && AppendShellNumber(column, value))
            return;
        if (first == u'I' && value.startsWith(QLatin1String("ISODate"))) {
            AppendIsoDate(column, value);
            return;
        }
    }
    if (AppendDate(column, value))
        return;
    if (AppendNumber(column, value))
        return;
    if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
        value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        bson_append_bool(&FDocument, column.Key.constData(), static_cast<int>(column.Key.size()),
                         value.size() == 4);
        return;
    }
    AppendString(column, value);
}

void TMongoWriter::AppendEmbeddedDocument(const TColumn &column, const QString &text) {
    const TBsonDocument document = TBsonDocument::FromJson(text);
    bson_append_document(&FDocument, column.Key.constData(), static_cast<int>(column.Key.size()),
                         document.Get());
}

void TMongoWriter::AppendArray(const TColumn &column, const QString &text) {
    // The array is parsed on its own under a fixed name, so neither the field
    // name nor the text can add members of their own to the row.
    const TBsonDocument wrapper =
        TBsonDocument::FromJson(QStringLiteral("{\"a\":") + text + QLatin1Char('}'));
    bson_iter_t iter;
    if (bson_count_keys(wrapper.Get()) != 1 || !bson_iter_init_find(&iter, wrapper.Get(), "a") ||
        !BSON_ITER_HOLDS_ARRAY(&iter))
        throw EConvertError(QStringLiteral("'%1' is not a valid array").arg(text));
    uint32_t length = 0;
    const uint8_t *data = nullptr;
    bson_iter_array(&iter, &length, &data);
    bson_t array;
    if (!bson_init_static(&array, data, length))
        throw EConvertError(QStringLiteral("'%1' is not a valid array").arg(text));
    bson_append_array(&FDocument, column.Key.constData(), static_cast<int>(column.Key.size()), &array);
}

bool TMongoWriter::AppendShellNumber(const TColumn &column, const QString &text) {
    const bool isInt = text.startsWith(QLatin1String("NumberInt"));
    const bool isLong = !isInt && text.startsWith(QLatin1String("NumberLong"));
    if (!isInt && !isLong)
        return false;
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : text.indexOf(u')', open + 1);
    const QStringView inner = close < 0 ? QStringView() : QStringView(text).mid(open + 1, close - open - 1);
    const char *key = column.Key.constData();
    const int keyLength = static_cast<int>(column.Key.size());
    if (isInt) {
        bool ok = false;
        const int value = inner.toInt(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(inner.toString()));
        bson_append_int32(&FDocument, key, keyLength, value);
        return true;
    }
    // A long is kept a 64-bit integer: a double would lose digits above 2^53.
    qint64 whole = 0;
    double real = 0;
    if (ParseInt64(inner, whole))
        bson_append_int64(&FDocument, key, keyLength, whole);
    else if (ParseDouble(FLocale, inner, real))
        bson_append_double(&FDocument, key, keyLength, real);
    else
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(inner.toString()));
    return true;
}

void TMongoWriter::AppendIsoDate(const TColumn &column, const QString &text) {
    const bool hasTime = text.contains(u'T');
    QString endMarker = QStringLiteral("\")");
    if (hasTime) {
        if (text.contains(QLatin1String("Z\")")))
            endMarker = QStringLiteral("Z\")");
        else if (text.contains(u'+'))
            endMarker = QStringLiteral("+");
    }
    const qsizetype open = text.indexOf(QLatin1String("ISODate("));
    const qsizetype quote = text.indexOf(u'"', open + 8);
    const qsizetype end = quote < 0 ? -1 : text.indexOf(endMarker, quote + 1);
    if (quote < 0 || end < 0)
        throw EConvertError(QStringLiteral("'%1' is not a valid ISODate value").arg(text));
    const QStringView inner = QStringView(text).mid(quote + 1, end - quote - 1);

    const QDate date(StrictNumber(inner.mid(0, 4), text), StrictNumber(inner.mid(5, 2), text),
                     StrictNumber(inner.mid(8, 2), text));
    if (!date.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    QTime time(0, 0);
    if (hasTime) {
        const int milliseconds = text.contains(u'.') ? LenientNumber(inner.mid(20, 3)) : 0;
        time = QTime(LenientNumber(inner.mid(11, 2)), LenientNumber(inner.mid(14, 2)),
                     LenientNumber(inner.mid(17, 2)), milliseconds);
        if (!time.isValid())
            throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
    }
    bson_append_date_time(&FDocument, column.Key.constData(), static_cast<int>(column.Key.size()),
                          ToBsonDate(QDateTime(date, time, Qt::UTC)));
}

const QString &TMongoWriter::ResolveDateFormat(TColumn &column, const QString &text) {
    if (column.DateResolved)
        return column.DateFormat;
    auto found = FDateFormats.constFind(column.CacheKey);
    if (found == FDateFormats.cend()) {
        // The first value a field receives decides for the life of the writer.
        const QString detected = FDateParser->DetectFormat(text);
        found = FDateFormats.insert(column.CacheKey, IsDateFieldFormat(detected) ? detected : NotDate);
    }
    column.DateFormat = found.value();
    column.DateResolved = true;
    return column.DateFormat;
}

bool TMongoWriter::AppendDate(TColumn &column, const QString &text) {
    const QString &format = ResolveDateFormat(column, text);
    if (format == NotDate)
        return false;
    const char *key = column.Key.constData();
    const int keyLength = static_cast<int>(column.Key.size());
    // An empty value in a date field is a missing date, not 1900-01-01.
    if (text.isEmpty()) {
        bson_append_null(&FDocument, key, keyLength);
        return true;
    }
    const std::optional<QDateTime> parsed = FDateParser->TryParseByFormat(text, format);
    if (!parsed)
        return false; // does not fit the field's notation: kept as it was written
    bson_append_date_time(&FDocument, key, keyLength, ToBsonDate(*parsed));
    return true;
}

bool TMongoWriter::AppendNumber(const TColumn &column, const QString &text) {
    if (!MayBeNumber(text, FLocale.decimalPoint().front()))
        return false;
    const char *key = column.Key.constData();
    const int keyLength = static_cast<int>(column.Key.size());
    qint64 whole = 0;
    if (ParseInt64(text, whole)) {
        bson_append_int64(&FDocument, key, keyLength, whole);
        return true;
    }
    double real = 0;
    if (text.front() != u'$' && ParseDouble(FLocale, text, real)) {
        bson_append_double(&FDocument, key, keyLength, real);
        return true;
    }
    return false;
}

void TMongoWriter::AppendString(const TColumn &column, const QString &text) {
    const TUtf8 utf8 = EncodeUtf8(Utf8Buffer(), text);
    bson_append_utf8(&FDocument, column.Key.constData(), static_cast<int>(column.Key.size()), utf8.Data,
                     utf8.Size);
}
