#include "dal/UDBField.h"

#include "dal/UOdbcText.h"

#include <sqlext.h>

#include <QLocale>

#include <cstring>

namespace {

constexpr qint64 MaxBoundChars = 16000;
constexpr qint64 MaxBoundBytes = 32000;

// DB2 CLI's large-object and graphic types.
constexpr int SqlGraphic = -95;
constexpr int SqlVarGraphic = -96;
constexpr int SqlLongVarGraphic = -97;
constexpr int SqlBlob = -98;
constexpr int SqlClob = -99;
constexpr int SqlDbClob = -350;
constexpr int SqlDecFloat = -360;
constexpr int SqlXml = -370;

// Writes value as exactly width decimal digits ending before p.
char16_t *PutDigits(char16_t *p, unsigned value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        p[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    return p + width;
}

char16_t *PutDate(char16_t *p, int year, unsigned month, unsigned day) {
    if (year < 0) {
        *p++ = u'-';
        year = -year;
    }
    p = PutDigits(p, unsigned(year), year > 9999 ? 5 : 4);
    *p++ = u'-';
    p = PutDigits(p, month, 2);
    *p++ = u'-';
    return PutDigits(p, day, 2);
}

char16_t *PutTime(char16_t *p, unsigned hour, unsigned minute, unsigned second) {
    p = PutDigits(p, hour, 2);
    *p++ = u':';
    p = PutDigits(p, minute, 2);
    *p++ = u':';
    return PutDigits(p, second, 2);
}

} // namespace

TDBField::TDBField(QString name, int sqlType, qint64 size, int scale, bool nullable, bool unicode)
    : FName(std::move(name)), FSqlType(sqlType), FSize(size), FScale(scale), FNullable(nullable),
      FDataType(TFieldTypes::FromSqlType(sqlType, unicode)), FBinding(BindingFor(sqlType, size)),
      FElementBytes(ElementBytesFor()) {}

TDBField::TBinding TDBField::BindingFor(int sqlType, qint64 size) {
    switch (sqlType) {
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SqlDecFloat:
        return TBinding::DecimalText;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return TBinding::Double;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return TBinding::Date;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return TBinding::Time;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return TBinding::Timestamp;
    case SQL_BIT:
        return TBinding::Bit;
    case SQL_BINARY:
    case SQL_VARBINARY:
        return size <= 0 || size > MaxBoundBytes ? TBinding::LongBinary : TBinding::Binary;
    case SQL_LONGVARBINARY:
    case SqlBlob:
        return TBinding::LongBinary;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
    case SqlLongVarGraphic:
    case SqlClob:
    case SqlDbClob:
    case SqlXml:
        return TBinding::LongText;
    case SqlGraphic:
    case SqlVarGraphic:
    default:
        return size <= 0 || size > MaxBoundChars ? TBinding::LongText : TBinding::Text;
    }
}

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
        return sizeof(SQL_DATE_STRUCT);
    case TBinding::Time:
        return sizeof(SQL_TIME_STRUCT);
    case TBinding::Timestamp:
        return sizeof(SQL_TIMESTAMP_STRUCT);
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
        return SQL_C_TYPE_DATE;
    case TBinding::Time:
        return SQL_C_TYPE_TIME;
    case TBinding::Timestamp:
        return SQL_C_TYPE_TIMESTAMP;
    case TBinding::Binary:
    case TBinding::LongBinary:
        return SQL_C_BINARY;
    case TBinding::Bit:
        return SQL_C_BIT;
    }
    return SQL_C_WCHAR;
}

void TDBField::Allocate(SQLULEN rows) {
    FData.assign(size_t(rows) * size_t(FElementBytes), 0);
    FIndicators.assign(size_t(rows), SQL_NULL_DATA);
}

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
    case TBinding::Date: {
        SQL_DATE_STRUCT d;
        std::memcpy(&d, data, sizeof d);
        char16_t *end = PutDate(buffer, d.year, d.month, d.day);
        TOdbcText::Assign(out, buffer, end - buffer);
        return;
    }
    case TBinding::Time: {
        SQL_TIME_STRUCT t;
        std::memcpy(&t, data, sizeof t);
        char16_t *end = PutTime(buffer, t.hour, t.minute, t.second);
        TOdbcText::Assign(out, buffer, end - buffer);
        return;
    }
    case TBinding::Timestamp: {
        SQL_TIMESTAMP_STRUCT ts;
        std::memcpy(&ts, data, sizeof ts);
        char16_t *p = PutDate(buffer, ts.year, ts.month, ts.day);
        *p++ = u' ';
        p = PutTime(p, ts.hour, ts.minute, ts.second);
        *p++ = u'.';
        p = PutDigits(p, unsigned(ts.fraction / 1000000u) % 1000u, 3);
        TOdbcText::Assign(out, buffer, p - buffer);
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
