/*
 * Describes one result column and owns the buffers a fetch fills for a block of rows. The
 * constructor derives the data type, the binding and the per-row byte size from the driver's SQL
 * type and size. Allocate then sizes the value and indicator arrays, and Buffer and Indicator give
 * each row's addresses for the C type and size that CType and ElementBytes report. After a fetch,
 * FormatText turns one row's bytes into text according to the binding, reshaping date and time
 * text through ShapeDateTime.
 */
#include "dal/UDBField.h"

#include "dal/UOdbcText.h"

#include <sqlext.h>

#include <QLocale>

#include <algorithm>
#include <cstring>

namespace {

// Characters reserved for each date, time or timestamp value; the longest shaped text is 23 units.
constexpr qint64 DateTimeChars = 40;

// A count of 0 answers true, so a bare trailing '.' passes and is padded to '.000'.
bool IsDigits(const char16_t *text, qsizetype from, qsizetype count) {
    for (qsizetype i = from; i < from + count; ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

// Drivers write dates, times and timestamps as ODBC defines their character
// form: "yyyy-mm-dd", "hh:mm:ss[.f...]" and "yyyy-mm-dd hh:mm:ss[.f...]". The
// value text has a fixed shape: timestamps with exactly three fraction
// digits, times with three when the driver gave a fraction and none
// otherwise. Answers the length written to out, or 0 when text has another
// shape.
qsizetype ShapeDateTime(TDBField::TBinding binding, const char16_t *text, qsizetype length, char16_t *out) {
    // Dates and timestamps begin with the 10-unit date, and timestamps put a space at index 10, so
    // their time part starts at 11.
    const bool date = binding != TDBField::TBinding::Time;
    const qsizetype timeAt = date ? 11 : 0;
    if (date && (length < 10 || !IsDigits(text, 0, 4) || text[4] != u'-' || !IsDigits(text, 5, 2) ||
                 text[7] != u'-' || !IsDigits(text, 8, 2)))
        return 0;
    if (binding == TDBField::TBinding::Date)
        return length == 10 ? (std::copy(text, text + 10, out), 10) : 0;
    if (length < timeAt + 8 || (date && text[10] != u' ') || !IsDigits(text, timeAt, 2) ||
        text[timeAt + 2] != u':' || !IsDigits(text, timeAt + 3, 2) || text[timeAt + 5] != u':' ||
        !IsDigits(text, timeAt + 6, 2))
        return 0;
    const qsizetype seconds = timeAt + 8;
    std::copy(text, text + seconds, out);
    // A time without a fraction stays at 8 units; a timestamp without one falls through and gets
    // '.000'.
    if (binding == TDBField::TBinding::Time && length == seconds)
        return seconds;
    qsizetype digits = 0;
    if (length > seconds) {
        if (text[seconds] != u'.')
            return 0;
        digits = length - seconds - 1;
        if (!IsDigits(text, seconds + 1, digits))
            return 0;
    }
    out[seconds] = u'.';
    // Pads or cuts the fraction to three digits. A 21-unit timestamp ending '.5' has seconds 19
    // and digits 1, and becomes 23 units ending '.500'; '.123456' becomes '.123'.
    for (qsizetype i = 0; i < 3; ++i)
        out[seconds + 1 + i] = i < digits ? text[seconds + 1 + i] : u'0';
    return seconds + 4;
}

} // namespace

// FElementBytes is initialised last because ElementBytesFor reads FBinding and FSize, which are
// declared, and so initialised, before it.
TDBField::TDBField(QString name, int sqlType, qint64 size, int scale, bool nullable, bool unicode)
    : FName(std::move(name)), FSqlType(sqlType), FSize(size), FScale(scale), FNullable(nullable),
      FDataType(TFieldTypes::FromSqlType(sqlType, unicode)), FBinding(TFieldTypes::BindingOf(sqlType, size)),
      FElementBytes(ElementBytesFor()) {}

// Wide sizes include a terminator: with a 2-byte SQLWCHAR, a Text column of size 10 gets (10 * 2 +
// 24 + 1) * 2 = 90 bytes. A DecimalText precision is held to 1..1000. Long bindings get 0, so
// Allocate gives them no storage.
SQLLEN TDBField::ElementBytesFor() const {
    const auto wide = [](qint64 chars) { return SQLLEN((chars + 1) * qint64(sizeof(SQLWCHAR))); };
    switch (FBinding) {
    case TBinding::Text:
        // Room for a surrogate pair per character and the terminator; numbers
        // described by precision get room for sign, point and exponent.
        return wide(qMax<qint64>(FSize, 1) * 2 + 24);
    case TBinding::DecimalText:
        return wide(qBound(qint64(1), FSize, qint64(1000)) + 16);
    case TBinding::Double:
        return sizeof(double);
    case TBinding::Date:
    case TBinding::Time:
    case TBinding::Timestamp:
        return wide(DateTimeChars);
    case TBinding::Binary:
        return SQLLEN(qMax<qint64>(FSize, 1));
    case TBinding::Bit:
        return 1;
    case TBinding::LongText:
    case TBinding::LongBinary:
        return 0;
    }
    return 0;
}

SQLSMALLINT TDBField::CType() const {
    switch (FBinding) {
    case TBinding::Text:
    case TBinding::DecimalText:
    case TBinding::LongText:
        return SQL_C_WCHAR;
    case TBinding::Double:
        return SQL_C_DOUBLE;
    case TBinding::Date:
    case TBinding::Time:
    case TBinding::Timestamp:
        return SQL_C_WCHAR;
    case TBinding::Binary:
    case TBinding::LongBinary:
        return SQL_C_BINARY;
    case TBinding::Bit:
        return SQL_C_BIT;
    }
    return SQL_C_WCHAR;
}

// Indicators start as SQL_NULL_DATA, so a row the driver never wrote reads as NULL. A repeated
// call discards the earlier values.
void TDBField::Allocate(SQLULEN rows) {
    FData.assign(size_t(rows) * size_t(FElementBytes), 0);
    FIndicators.assign(size_t(rows), SQL_NULL_DATA);
}

// SQL_NO_TOTAL counts as truncated, and NULL never does. Text must leave room for its terminator,
// while binary may fill the whole element.
bool TDBField::IsTruncated(SQLULEN row) const {
    const SQLLEN length = FIndicators[row];
    if (length == SQL_NO_TOTAL)
        return true;
    if (length < 0)
        return false;
    switch (FBinding) {
    case TBinding::Text:
    case TBinding::DecimalText:
        return length > FElementBytes - SQLLEN(sizeof(SQLWCHAR));
    case TBinding::Binary:
        return length > FElementBytes;
    default:
        return false;
    }
}

// High nibble first, so byte 0x0F gives "0F"; a zero length gives an empty string.
void TDBField::FormatHex(const unsigned char *bytes, qsizetype length, QString &out) {
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    out.resize(length * 2);
    char16_t *p = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < length; ++i) {
        *p++ = digits[bytes[i] >> 4];
        *p++ = digits[bytes[i] & 0x0F];
    }
}

void TDBField::FormatText(SQLULEN row, QChar decimalPoint, QString &out) const {
    const SQLLEN length = FIndicators[row];
    if (length == SQL_NULL_DATA) {
        out.resize(0);
        return;
    }
    const char *data = FData.data() + row * size_t(FElementBytes);
    char16_t buffer[64];
    switch (FBinding) {
    case TBinding::Text:
    case TBinding::DecimalText: {
        const SQLLEN maxBytes = FElementBytes - SQLLEN(sizeof(SQLWCHAR));
        // An unknown or too-long length is cut to the buffer's text capacity, so a truncated value
        // shows what was fetched.
        const SQLLEN bytes = length == SQL_NO_TOTAL || length > maxBytes ? maxBytes : length;
        TOdbcText::Assign(out, reinterpret_cast<const char16_t *>(data), bytes / qsizetype(sizeof(SQLWCHAR)));
        if (FBinding == TBinding::DecimalText && decimalPoint != u'.') {
            const qsizetype point = out.indexOf(u'.');
            if (point >= 0)
                out[point] = decimalPoint;
        }
        return;
    }
    case TBinding::Double: {
        double value;
        std::memcpy(&value, data, sizeof value);
        out = QString::number(value, 'g', QLocale::FloatingPointShortest);
        if (decimalPoint != u'.')
            out.replace(u'.', decimalPoint);
        return;
    }
    case TBinding::Date:
    case TBinding::Time:
    case TBinding::Timestamp: {
        const auto *text = reinterpret_cast<const char16_t *>(data);
        const qsizetype units = qMin<qsizetype>(length, FElementBytes - SQLLEN(sizeof(SQLWCHAR))) / 2;
        const qsizetype shaped = ShapeDateTime(FBinding, text, units, buffer);
        // Text of an unexpected shape is returned as the driver wrote it.
        if (shaped > 0)
            TOdbcText::Assign(out, buffer, shaped);
        else
            TOdbcText::Assign(out, text, units);
        return;
    }
    case TBinding::Binary:
        FormatHex(reinterpret_cast<const unsigned char *>(data), qMin<qsizetype>(length, FElementBytes), out);
        return;
    case TBinding::Bit:
        out = data[0] ? QStringLiteral("True") : QStringLiteral("False");
        return;
    case TBinding::LongText:
    case TBinding::LongBinary:
        out.resize(0);
        return;
    }
}
