/*
 * Maps the SQL type codes a driver reports to the layer's field types, DB2 catalog names and fetch
 * bindings through one table, SqlTypes, which FindSqlType searches. FromSqlType, BindingOf and
 * Db2TypeName each have their own fallback for a code the table lacks: a string type, the text
 * binding, or the driver's name upper-cased. BindingOf also moves text and binary columns whose
 * size is unknown or too large for a fetch buffer to the piecewise bindings. Name and
 * IsLargeObject depend only on the enum.
 */
#include "dal/UFieldType.h"

#include <sql.h>
#include <sqlext.h>

namespace {

// DB2 CLI's own SQL types, beyond the ODBC standard ones.
constexpr int SqlGraphic = -95;
constexpr int SqlVarGraphic = -96;
constexpr int SqlLongVarGraphic = -97;
constexpr int SqlBlob = -98;
constexpr int SqlClob = -99;
constexpr int SqlDbClob = -350;
constexpr int SqlDecFloat = -360;
constexpr int SqlXml = -370;
constexpr int SqlBoolean = 16;

// Buffers larger than these are not bound: such values are read in pieces.
constexpr qint64 MaxBoundChars = 16000;
// MaxBoundChars is compared with the size of Text columns and MaxBoundBytes with the size of
// Binary columns, both in BindingOf.
constexpr qint64 MaxBoundBytes = 32000;

// One row per SQL type code; a code should appear only once, since FindSqlType returns the first
// match.
struct TSqlTypeRow {
    int SqlType;
    // The field type without and with the "UseUnicode" option.
    TFieldType Narrow;
    // Narrow and Wide differ only for the CHAR, VARCHAR and CLOB families; the GRAPHIC types are
    // wide either way.
    TFieldType Wide;
    // The DB2 catalog's name; none: the driver's own name is kept.
    const char *Db2Name;
    // The binding before BindingOf adjusts it for the column's size.
    TFieldBinding Binding;
};

using FT = TFieldType;
using FB = TFieldBinding;

// Types not listed are character data under the driver's name.
constexpr TSqlTypeRow SqlTypes[] = {
    {SQL_CHAR, FT::ftFixedChar, FT::ftFixedWideChar, "CHARACTER", FB::Text},
    {SQL_WCHAR, FT::ftFixedChar, FT::ftFixedWideChar, "CHARACTER", FB::Text},
    {SQL_VARCHAR, FT::ftString, FT::ftWideString, "VARCHAR", FB::Text},
    {SQL_WVARCHAR, FT::ftString, FT::ftWideString, "VARCHAR", FB::Text},
    {SQL_LONGVARCHAR, FT::ftMemo, FT::ftWideMemo, "CLOB", FB::LongText},
    {SQL_WLONGVARCHAR, FT::ftMemo, FT::ftWideMemo, "CLOB", FB::LongText},
    {SqlClob, FT::ftMemo, FT::ftWideMemo, "CLOB", FB::LongText},
    {SqlXml, FT::ftMemo, FT::ftWideMemo, "XML", FB::LongText},
    {SqlGraphic, FT::ftFixedWideChar, FT::ftFixedWideChar, "GRAPHIC", FB::Text},
    {SqlVarGraphic, FT::ftWideString, FT::ftWideString, "VARGRAPHIC", FB::Text},
    {SqlLongVarGraphic, FT::ftWideMemo, FT::ftWideMemo, "DBCLOB", FB::LongText},
    {SqlDbClob, FT::ftWideMemo, FT::ftWideMemo, "DBCLOB", FB::LongText},
    {SQL_TINYINT, FT::ftSmallint, FT::ftSmallint, "SMALLINT", FB::Text},
    {SQL_SMALLINT, FT::ftSmallint, FT::ftSmallint, "SMALLINT", FB::Text},
    {SQL_INTEGER, FT::ftInteger, FT::ftInteger, "INTEGER", FB::Text},
    {SQL_BIGINT, FT::ftLargeint, FT::ftLargeint, "BIGINT", FB::Text},
    {SQL_REAL, FT::ftFloat, FT::ftFloat, "REAL", FB::Double},
    {SQL_FLOAT, FT::ftFloat, FT::ftFloat, "DOUBLE", FB::Double},
    {SQL_DOUBLE, FT::ftFloat, FT::ftFloat, "DOUBLE", FB::Double},
    {SQL_DECIMAL, FT::ftFMTBcd, FT::ftFMTBcd, "DECIMAL", FB::DecimalText},
    {SQL_NUMERIC, FT::ftFMTBcd, FT::ftFMTBcd, "DECIMAL", FB::DecimalText},
    {SqlDecFloat, FT::ftFMTBcd, FT::ftFMTBcd, "DECFLOAT", FB::DecimalText},
    {SQL_BIT, FT::ftBoolean, FT::ftBoolean, "BOOLEAN", FB::Bit},
    // DB2's BOOLEAN comes as the driver's text of the value.
    {SqlBoolean, FT::ftBoolean, FT::ftBoolean, "BOOLEAN", FB::Text},
    {SQL_TYPE_DATE, FT::ftDate, FT::ftDate, "DATE", FB::Date},
    {SQL_DATE, FT::ftDate, FT::ftDate, "DATE", FB::Date},
    {SQL_TYPE_TIME, FT::ftTime, FT::ftTime, "TIME", FB::Time},
    {SQL_TIME, FT::ftTime, FT::ftTime, "TIME", FB::Time},
    {SQL_TYPE_TIMESTAMP, FT::ftTimeStamp, FT::ftTimeStamp, "TIMESTAMP", FB::Timestamp},
    {SQL_TIMESTAMP, FT::ftTimeStamp, FT::ftTimeStamp, "TIMESTAMP", FB::Timestamp},
    {SQL_BINARY, FT::ftBytes, FT::ftBytes, "BINARY", FB::Binary},
    {SQL_VARBINARY, FT::ftVarBytes, FT::ftVarBytes, "VARBINARY", FB::Binary},
    {SQL_LONGVARBINARY, FT::ftBlob, FT::ftBlob, "BLOB", FB::LongBinary},
    {SqlBlob, FT::ftBlob, FT::ftBlob, "BLOB", FB::LongBinary},
    {SQL_GUID, FT::ftGuid, FT::ftGuid, nullptr, FB::Text},
};

// A linear search over the table; nullptr for a code the table lacks, which each caller turns into
// its own default.
const TSqlTypeRow *FindSqlType(int sqlType) {
    for (const TSqlTypeRow &row : SqlTypes)
        if (row.SqlType == sqlType)
            return &row;
    return nullptr;
}

} // namespace

// Every enumerator has its case; the trailing return covers a value outside the enum, such as one
// cast from an int.
QString TFieldTypes::Name(TFieldType type) {
    switch (type) {
    case TFieldType::ftUnknown:
        return QStringLiteral("ftUnknown");
    case TFieldType::ftString:
        return QStringLiteral("ftString");
    case TFieldType::ftSmallint:
        return QStringLiteral("ftSmallint");
    case TFieldType::ftInteger:
        return QStringLiteral("ftInteger");
    case TFieldType::ftWord:
        return QStringLiteral("ftWord");
    case TFieldType::ftBoolean:
        return QStringLiteral("ftBoolean");
    case TFieldType::ftFloat:
        return QStringLiteral("ftFloat");
    case TFieldType::ftCurrency:
        return QStringLiteral("ftCurrency");
    case TFieldType::ftBCD:
        return QStringLiteral("ftBCD");
    case TFieldType::ftDate:
        return QStringLiteral("ftDate");
    case TFieldType::ftTime:
        return QStringLiteral("ftTime");
    case TFieldType::ftDateTime:
        return QStringLiteral("ftDateTime");
    case TFieldType::ftBytes:
        return QStringLiteral("ftBytes");
    case TFieldType::ftVarBytes:
        return QStringLiteral("ftVarBytes");
    case TFieldType::ftAutoInc:
        return QStringLiteral("ftAutoInc");
    case TFieldType::ftBlob:
        return QStringLiteral("ftBlob");
    case TFieldType::ftMemo:
        return QStringLiteral("ftMemo");
    case TFieldType::ftGraphic:
        return QStringLiteral("ftGraphic");
    case TFieldType::ftFmtMemo:
        return QStringLiteral("ftFmtMemo");
    case TFieldType::ftFixedChar:
        return QStringLiteral("ftFixedChar");
    case TFieldType::ftWideString:
        return QStringLiteral("ftWideString");
    case TFieldType::ftLargeint:
        return QStringLiteral("ftLargeint");
    case TFieldType::ftGuid:
        return QStringLiteral("ftGuid");
    case TFieldType::ftTimeStamp:
        return QStringLiteral("ftTimeStamp");
    case TFieldType::ftFMTBcd:
        return QStringLiteral("ftFMTBcd");
    case TFieldType::ftFixedWideChar:
        return QStringLiteral("ftFixedWideChar");
    case TFieldType::ftWideMemo:
        return QStringLiteral("ftWideMemo");
    case TFieldType::ftOraClob:
        return QStringLiteral("ftOraClob");
    case TFieldType::ftOraBlob:
        return QStringLiteral("ftOraBlob");
    }
    return QStringLiteral("ftUnknown");
}

TFieldType TFieldTypes::FromSqlType(int sqlType, bool unicode) {
    const TSqlTypeRow *row = FindSqlType(sqlType);
    if (!row)
        return unicode ? TFieldType::ftWideString : TFieldType::ftString;
    return unicode ? row->Wide : row->Narrow;
}

TFieldBinding TFieldTypes::BindingOf(int sqlType, qint64 size) {
    const TSqlTypeRow *row = FindSqlType(sqlType);
    // A code not in the table binds as text and so goes through the same size check as listed text
    // types.
    const TFieldBinding binding = row ? row->Binding : TFieldBinding::Text;
    // The check covers every Text row, numbers included. SQL_VARCHAR of size 200 stays Text, size
    // 20000 exceeds 16000 and becomes LongText, and a size of 0 or less, which the driver did not
    // state, also becomes LongText.
    if (binding == TFieldBinding::Text && (size <= 0 || size > MaxBoundChars))
        return TFieldBinding::LongText;
    // VARBINARY of 40000 bytes becomes LongBinary; the other bindings (Double, Date, Bit, ...)
    // ignore size.
    if (binding == TFieldBinding::Binary && (size <= 0 || size > MaxBoundBytes))
        return TFieldBinding::LongBinary;
    return binding;
}

// Only the memo and blob families count. A long ftString or ftBytes column is not a large object
// here, even though BindingOf may read it in pieces.
bool TFieldTypes::IsLargeObject(TFieldType type) {
    switch (type) {
    case TFieldType::ftBlob:
    case TFieldType::ftMemo:
    case TFieldType::ftGraphic:
    case TFieldType::ftFmtMemo:
    case TFieldType::ftWideMemo:
    case TFieldType::ftOraClob:
    case TFieldType::ftOraBlob:
        return true;
    default:
        return false;
    }
}

QString TFieldTypes::Db2TypeName(int sqlType, const QString &driverName) {
    const TSqlTypeRow *row = FindSqlType(sqlType);
    // The GUID row has no DB2 name, so it takes the driver's name as well: a driver name
    // "uniqueidentifier" gives "UNIQUEIDENTIFIER".
    return row && row->Db2Name ? QString::fromLatin1(row->Db2Name) : driverName.toUpper();
}
