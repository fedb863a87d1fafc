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
    // Types whose values are large objects (memo and blob families).
    static bool IsLargeObject(TFieldType type);
};
