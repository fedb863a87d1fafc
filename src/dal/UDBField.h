#pragma once

#include "dal/UFieldType.h"

#include <QString>

#include <sql.h>

#include <vector>

// One column of a result: its description, and the fetch buffers the driver
// fills for a whole block of rows at once. The value text of a row is built
// into a string the caller reuses, so reading a value allocates nothing
// beyond what the text itself needs.
class TDBField {
public:
    using TBinding = TFieldBinding;

    TDBField(QString name, int sqlType, qint64 size, int scale, bool nullable, bool unicode);

    const QString &Name() const { return FName; }
    TFieldType DataType() const { return FDataType; }
    int SqlType() const { return FSqlType; }
    // Column size as the driver describes it: length or precision.
    qint64 Size() const { return FSize; }
    int Scale() const { return FScale; }
    bool Nullable() const { return FNullable; }
    TBinding Binding() const { return FBinding; }
    bool IsLong() const { return FBinding == TBinding::LongText || FBinding == TBinding::LongBinary; }

    // The C type and per-row byte size of the bound buffer.
    SQLSMALLINT CType() const;
    SQLLEN ElementBytes() const { return FElementBytes; }
    // Sizes the buffers for rows values per fetch.
    void Allocate(SQLULEN rows);
    char *Buffer(SQLULEN row = 0) { return FData.data() + row * size_t(FElementBytes); }
    SQLLEN *Indicator(SQLULEN row = 0) { return &FIndicators[row]; }
    bool IsNull(SQLULEN row) const { return FIndicators[row] == SQL_NULL_DATA; }
    // True when the driver had more data than the buffer of row could hold.
    bool IsTruncated(SQLULEN row) const;

    // The text of row's value: empty for NULL; decimals as sent with the
    // given decimal separator; "yyyy-mm-dd", "hh:mm:ss", timestamps
    // "yyyy-mm-dd hh:mm:ss.zzz"; bytes as upper-case hexadecimal.
    void FormatText(SQLULEN row, QChar decimalPoint, QString &out) const;
    // The hexadecimal text of length bytes.
    static void FormatHex(const unsigned char *bytes, qsizetype length, QString &out);

private:
    SQLLEN ElementBytesFor() const;

    QString FName;
    int FSqlType;
    qint64 FSize;
    int FScale;
    bool FNullable;
    TFieldType FDataType;
    TBinding FBinding;
    SQLLEN FElementBytes;
    std::vector<char> FData;
    std::vector<SQLLEN> FIndicators;
};
