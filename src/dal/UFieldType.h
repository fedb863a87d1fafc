#pragma once

#include <QString>

// The data-access layer's field types, spelled as the layer names them in
// logs and type lists (ftString, ftInteger, ftFMTBcd, ftTimeStamp, ...).
enum class TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo,
    ftOraClob,
    ftOraBlob,
};

// How the driver hands a column's values over and how they become text. A
// text or binary column too long for a fetch buffer is read in pieces
// instead (LongText, LongBinary).
enum class TFieldBinding {
    Text,
    DecimalText,
    Double,
    Date,
    Time,
    Timestamp,
    Binary,
    Bit,
    LongText,
    LongBinary
};

// What the program knows about each ODBC and DB2 CLI SQL data type, kept in
// one table: the layer's field type, the DB2 catalog's name and the binding.
class TFieldTypes {
public:
    // "ftString" for TFieldType::ftString, and so on.
    static QString Name(TFieldType type);
    // The field type of an ODBC SQL data type. With unicode set, character
    // columns are the layer's wide types, as the "UseUnicode" option asks.
    static TFieldType FromSqlType(int sqlType, bool unicode);
    // The DB2 catalog's name of an ODBC SQL data type ("DECIMAL", "VARCHAR",
    // "CHARACTER", "INTEGER", "TIMESTAMP", "CLOB", "BLOB", ...): the same name
    // for a column whichever driver describes it. Types without one keep
    // driverName, upper-cased.
    static QString Db2TypeName(int sqlType, const QString &driverName);
    // The binding of a column of sqlType and size (length or precision).
    static TFieldBinding BindingOf(int sqlType, qint64 size);
    // Types whose values are large objects (memo and blob families).
    static bool IsLargeObject(TFieldType type);
};
