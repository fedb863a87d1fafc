/*
 * Decides the stored type of each text value. Type tries the column's declared type through
 * TypeByColumn and falls back to TypeByText when the column is Unknown, Text or Time or the column
 * typing fails. TypeByText tries documents, arrays, shell numbers, ISODate, a date notation,
 * numbers and booleans in that order, and otherwise leaves a string. TypeFormatted puts a field
 * format ahead of this for text columns. The TDateNotation passed in carries the notation found in
 * a column's first value across calls, and out.DecimalText is the scratch buffer for every
 * number's ASCII copy.
 */
#include "parsing/UValueTyper.h"

#include "parsing/UDateFormatParser.h"
#include "parsing/UFieldFormat.h"
#include "parsing/UIsoDateText.h"
#include "parsing/UNumberText.h"
#include "platform/UExceptions.h"

#include <cmath>
#include <limits>

namespace {

using TKind = TTypedValue::TKind;

void SetText(TTypedValue &out, TKind kind, QStringView text) {
    out.Kind = kind;
    out.Text = text;
}

void SetInteger(TTypedValue &out, TKind kind, qint64 value) {
    out.Kind = kind;
    out.Integer = value;
}

void SetDouble(TTypedValue &out, double value) {
    out.Kind = TKind::Double;
    out.Real = value;
}

// Takes an optional '-' and then at least one digit; text[0] is read first, so callers pass at
// least one character.
bool IsDigitsOnly(const char *text, int length) {
    int i = text[0] == '-' ? 1 : 0;
    if (i == length)
        return false;
    for (; i < length; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// Returns -1 at the first non-digit; it reads count characters from pos with no size check, so
// callers test the size first.
int DigitsAt(QStringView text, qsizetype pos, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "yyyy-mm-dd", then for a timestamp " hh:mm:ss" and an optional fraction:
// the fixed shape the reader gives date and timestamp columns.
bool ReadFixedDateTime(QStringView text, bool withTime, qint64 &msecs) {
    // Size and separator positions are checked before any digit is read.
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    const int year = DigitsAt(text, 0, 4), month = DigitsAt(text, 5, 2), day = DigitsAt(text, 8, 2);
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    if (!withTime) {
        if (text.size() != 10)
            return false;
    } else {
        // Only the exact "yyyy-mm-dd hh:mm:ss" layout with a blank before the time passes.
        if (text.size() < 19 || text[10] != u' ' || text[13] != u':' || text[16] != u':')
            return false;
        hour = DigitsAt(text, 11, 2);
        minute = DigitsAt(text, 14, 2);
        second = DigitsAt(text, 17, 2);
        if (text.size() > 19) {
            // A '.' needs at least one digit, and digits past the third are checked but ignored:
            // ".12" gives 100 + 20 = 120 ms.
            if (text[19] != u'.' || text.size() == 20)
                return false;
            for (qsizetype i = 20; i < text.size(); ++i) {
                const int digit = DigitsAt(text, i, 1);
                if (digit < 0)
                    return false;
                if (i < 23)
                    millisecond += digit * (i == 20 ? 100 : i == 21 ? 10 : 1);
            }
        }
    }
    // A -1 from any DigitsAt fails here, and Compose then checks the calendar, so a 30th of
    // February fails.
    return year >= 0 && month >= 0 && day >= 0 && hour >= 0 && minute >= 0 && second >= 0 &&
           TIsoDateText::Compose(year, month, day, hour, minute, second, millisecond, msecs);
}

// The text between the first "(" and the next ")", without surrounding quotes.
QStringView ShellInner(QStringView text) {
    // With no '(' or no ')' after it the result is an empty view, which TypeShellNumber treats as
    // invalid.
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : text.indexOf(u')', open + 1);
    if (close < 0)
        return {};
    QStringView inner = text.mid(open + 1, close - open - 1);
    // NumberLong("12") and NumberLong(12) both give "12".
    if (inner.size() >= 2 && inner.front() == u'"' && inner.back() == u'"')
        inner = inner.mid(1, inner.size() - 2);
    return inner;
}

} // namespace

TValueTyper::TValueTyper(QChar decimalPoint)
    : FDecimalPoint(decimalPoint), FDateParser(std::make_unique<TDateFormatParser>()) {}

TValueTyper::~TValueTyper() = default;

// A detected format counts as a date notation only when it holds "yy", "dd" and '-'; any other
// format leaves the column without date typing.
bool TValueTyper::IsDateColumnFormat(const QString &format) {
    return format.contains(QLatin1String("yy")) && format.contains(QLatin1String("dd")) &&
           format.contains(QLatin1Char('-'));
}

// Unknown, Text and Time columns skip the column typing, and a failed column typing also falls
// back to reading the text.
void TValueTyper::Type(QStringView text, TColumnType type, TDateNotation &notation, TTypedValue &out) const {
    if (type != TColumnType::Unknown && type != TColumnType::Text && type != TColumnType::Time &&
        TypeByColumn(text, type, out))
        return;
    TypeByText(text, notation, out);
}

void TValueTyper::TypeFormatted(QStringView text, TColumnType type, const TFieldFormat &format,
                                TDateNotation &notation, TTypedValue &out) const {
    // A format applies only where the declared type does not already decide the value; empty text
    // keeps the ordinary typing and becomes a String.
    const bool textColumn =
        type == TColumnType::Unknown || type == TColumnType::Text || type == TColumnType::Time;
    if (format.Kind() == TFieldFormat::TKind::None || !textColumn || text.isEmpty()) {
        Type(text, type, notation, out);
        return;
    }
    if (format.Kind() == TFieldFormat::TKind::Date) {
        // A date format must fit every non-empty value; unlike TypeTextDate, a misfit raises
        // instead of becoming text.
        const std::optional<QDateTime> parsed = FDateParser->TryParseByFormat(text, format.Text());
        if (!parsed)
            throw EConvertError(
                QStringLiteral("'%1' is not a date in the format %2").arg(text.toString(), format.Text()));
        SetInteger(out, TKind::DateTime, parsed->toMSecsSinceEpoch());
        return;
    }
    const std::optional<QString> plain = format.PlainNumber(text, FDecimalPoint);
    // out may view the text it was typed from, so the text lives on here.
    FPlainNumber = plain.value_or(QString());
    // The !plain test comes first, so TypeNumber never sees the empty string, whose first
    // character it would read. With "#.##0,00" and '.', "1.234,50" becomes "1234.50" and then the
    // double 1234.5.
    if (!plain || !TypeNumber(FPlainNumber, out))
        throw EConvertError(
            QStringLiteral("'%1' is not a number in the format %2").arg(text.toString(), format.Text()));
}

bool TValueTyper::TypeByColumn(QStringView text, TColumnType type, TTypedValue &out) const {
    switch (type) {
    // Only a text that from_chars reads whole as a 64-bit integer passes, leading zeros included;
    // a fraction or an overflow falls back to TypeByText.
    case TColumnType::Integer: {
        int length = 0;
        qint64 value = 0;
        if (!TNumberText::ToAscii(text, FDecimalPoint, out.DecimalText, TTypedValue::DecimalCapacity,
                                  length) ||
            !TNumberText::ToInt64(out.DecimalText, length, value))
            return false;
        SetInteger(out, TKind::Int64, value);
        return true;
    }
    case TColumnType::Float:
        return TypeFloatColumn(text, out);
    case TColumnType::Decimal:
        return TypeDecimalColumn(text, out);
    case TColumnType::Boolean:
        // Case-insensitive "true" or "false"; the length tells them apart, 4 for true and 5 for
        // false.
        if (text.compare(u"true", Qt::CaseInsensitive) != 0 &&
            text.compare(u"false", Qt::CaseInsensitive) != 0)
            return false;
        out.Kind = TKind::Boolean;
        out.Boolean = text.size() == 4;
        return true;
    case TColumnType::Date:
    case TColumnType::Timestamp: {
        qint64 msecs = 0;
        if (!ReadFixedDateTime(text, type == TColumnType::Timestamp, msecs))
            return false;
        SetInteger(out, TKind::DateTime, msecs);
        return true;
    }
    case TColumnType::Binary:
        // Any text of a Binary column is accepted without checking.
        SetText(out, TKind::Binary, text);
        return true;
    case TColumnType::Unknown:
    case TColumnType::Text:
    case TColumnType::Time:
        return false;
    }
    return false;
}

bool TValueTyper::TypeFloatColumn(QStringView text, TTypedValue &out) const {
    int length = 0;
    double value = 0;
    if (!TNumberText::ToAscii(text, FDecimalPoint, out.DecimalText, TTypedValue::DecimalCapacity, length) ||
        !TNumberText::ToDouble(out.DecimalText, length, value))
        return false;
    SetDouble(out, value);
    return true;
}

// Exactly as the server sent it: the digits and the scale are the value.
// A number beyond a Decimal128's digits keeps its text rather than lose any.
bool TValueTyper::TypeDecimalColumn(QStringView text, TTypedValue &out) const {
    // ToAscii leaves the '.'-separated copy in out.DecimalText for the Decimal128. A text too long
    // for that buffer, not ASCII, or over 34 digits becomes a String, so a Decimal column never
    // falls back to TypeByText.
    int length = 0;
    if (!TNumberText::ToAscii(text, FDecimalPoint, out.DecimalText, TTypedValue::DecimalCapacity, length) ||
        TNumberText::SignificantDigits(out.DecimalText, length) > TNumberText::MaxDecimal128Digits) {
        SetText(out, TKind::String, text);
        return true;
    }
    out.Kind = TKind::Decimal128;
    out.Text = text;
    return true;
}

// The first and last characters alone decide documents and arrays, with no parsing. A date is
// tried before a number, and a number before a boolean.
void TValueTyper::TypeByText(QStringView text, TDateNotation &notation, TTypedValue &out) const {
    if (!text.isEmpty()) {
        const QChar first = text.front();
        const QChar last = text.back();
        if (first == u'{' && last == u'}')
            return SetText(out, TKind::Document, text);
        if (first == u'[' && last == u']')
            return SetText(out, TKind::Array, text);
        // A "Number..." text that is neither NumberInt nor NumberLong falls through to the later
        // tests, while a malformed NumberInt or NumberLong raises.
        if (first == u'N' && text.startsWith(u"Number") && TypeShellNumber(text, out))
            return;
        // An ISODate text either converts or raises; it never falls back to a string.
        if (first == u'I' && text.startsWith(u"ISODate"))
            return SetInteger(out, TKind::DateTime, TIsoDateText::ToMSecsSinceEpoch(text));
        if (TypeTextDate(text, notation, out))
            return;
        if (TypeNumber(text, out))
            return;
        if (text.compare(u"true", Qt::CaseInsensitive) == 0 ||
            text.compare(u"false", Qt::CaseInsensitive) == 0) {
            out.Kind = TKind::Boolean;
            out.Boolean = text.size() == 4;
            return;
        }
    }
    // The empty text and anything untyped above become a String.
    SetText(out, TKind::String, text);
}

bool TValueTyper::TypeShellNumber(QStringView text, TTypedValue &out) const {
    const bool isInt = text.startsWith(u"NumberInt");
    if (!isInt && !text.startsWith(u"NumberLong"))
        return false;
    const QStringView inner = ShellInner(text);
    int length = 0;
    qint64 value = 0;
    // The inner text is copied with '.' as separator whatever the locale, since the shell notation
    // writes '.'.
    if (inner.isEmpty() ||
        !TNumberText::ToAscii(inner, u'.', out.DecimalText, TTypedValue::DecimalCapacity, length))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(inner.toString()));
    const char *digits = out.DecimalText;
    if (isInt) {
        // NumberInt takes only an optional '-' and digits, so "NumberInt(1.0)" raises, as does a
        // value outside the 32-bit range.
        if (!IsDigitsOnly(digits, length))
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(inner.toString()));
        if (!TNumberText::ToInt64(digits, length, value) || value < std::numeric_limits<qint32>::min() ||
            value > std::numeric_limits<qint32>::max())
            throw EConvertError(QStringLiteral("NumberInt value %1 is out of the 32-bit integer range")
                                    .arg(inner.toString()));
        SetInteger(out, TKind::Int32, value);
        return true;
    }
    if (TNumberText::ToInt64(digits, length, value)) {
        SetInteger(out, TKind::Int64, value);
        return true;
    }
    // All digits but past 64 bits, such as a 20-digit long: a Decimal128 that views the inner
    // text.
    if (IsDigitsOnly(digits, length)) {
        // Beyond 64 bits a long keeps every digit as a Decimal128, never a rounded double.
        if (TNumberText::SignificantDigits(digits, length) > TNumberText::MaxDecimal128Digits)
            throw EConvertError(QStringLiteral("NumberLong value %1 is out of the 64-bit integer range")
                                    .arg(inner.toString()));
        out.Kind = TKind::Decimal128;
        out.Text = inner;
        return true;
    }
    // Forms such as "1.5" or "1e3" are read as a double and kept only below 2^63 in size, the
    // bound written here as a double.
    double real = 0;
    if (!TNumberText::ToDouble(digits, length, real) || !std::isfinite(real))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(inner.toString()));
    if (real < -9.2233720368547758e18 || real >= 9.2233720368547758e18)
        throw EConvertError(
            QStringLiteral("NumberLong value %1 is out of the 64-bit integer range").arg(inner.toString()));
    SetDouble(out, real);
    return true;
}

bool TValueTyper::TypeTextDate(QStringView text, TDateNotation &notation, TTypedValue &out) const {
    if (!notation.Resolved) {
        // Only the first non-empty text decides; the empty text never gets here.
        const QString detected = FDateParser->DetectFormat(text.toString());
        notation.Resolved = true;
        // A detected format that fails IsDateColumnFormat is stored as empty, so every later value
        // of the column skips date typing.
        notation.Format = IsDateColumnFormat(detected) ? detected : QString();
    }
    if (notation.Format.isEmpty())
        return false;
    const std::optional<QDateTime> parsed = FDateParser->TryParseByFormat(text, notation.Format);
    if (!parsed)
        return false; // another notation than the column's: typed as any other text
    SetInteger(out, TKind::DateTime, parsed->toMSecsSinceEpoch());
    return true;
}

bool TValueTyper::TypeNumber(QStringView text, TTypedValue &out) const {
    // The first character rules out texts that cannot be numbers, so a leading '+' or '.' is never
    // a number here.
    const QChar first = text.front();
    if (first != u'-' && (first < u'0' || first > u'9'))
        return false;
    int length = 0;
    if (!TNumberText::ToAscii(text, FDecimalPoint, out.DecimalText, TTypedValue::DecimalCapacity, length))
        return false;
    const char *ascii = out.DecimalText;
    switch (TNumberText::Shape(ascii, length)) {
    // An integer beyond 64 bits breaks out to the Decimal128 test below.
    case TNumberText::TShape::Integer: {
        qint64 value = 0;
        if (TNumberText::ToInt64(ascii, length, value)) {
            SetInteger(out, TKind::Int64, value);
            return true;
        }
        break;
    }
    case TNumberText::TShape::Decimal: {
        double value = 0;
        // A decimal that no double holds exactly, such as 0.10000000000000000001, breaks out as
        // well.
        if (TNumberText::ToExactDouble(ascii, length, value)) {
            SetDouble(out, value);
            return true;
        }
        break;
    }
    case TNumberText::TShape::None:
        return false;
    }
    // More than 34 significant digits fits neither number type, so TypeByText goes on to booleans
    // and then a string.
    if (TNumberText::SignificantDigits(ascii, length) > TNumberText::MaxDecimal128Digits)
        return false;
    out.Kind = TKind::Decimal128;
    // Text views the caller's text, while DecimalText holds its '.'-separated ASCII copy.
    out.Text = text;
    return true;
}
