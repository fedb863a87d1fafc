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

} // namespace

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
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_WCHAR:
        return unicode ? TFieldType::ftFixedWideChar : TFieldType::ftFixedChar;
    case SQL_VARCHAR:
    case SQL_WVARCHAR:
        return unicode ? TFieldType::ftWideString : TFieldType::ftString;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
    case SqlClob:
    case SqlXml:
        return unicode ? TFieldType::ftWideMemo : TFieldType::ftMemo;
    case SqlGraphic:
        return TFieldType::ftFixedWideChar;
    case SqlVarGraphic:
        return TFieldType::ftWideString;
    case SqlLongVarGraphic:
    case SqlDbClob:
        return TFieldType::ftWideMemo;
    case SQL_TINYINT:
    case SQL_SMALLINT:
        return TFieldType::ftSmallint;
    case SQL_INTEGER:
        return TFieldType::ftInteger;
    case SQL_BIGINT:
        return TFieldType::ftLargeint;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return TFieldType::ftFloat;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SqlDecFloat:
        return TFieldType::ftFMTBcd;
    case SQL_BIT:
    case SqlBoolean:
        return TFieldType::ftBoolean;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return TFieldType::ftDate;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return TFieldType::ftTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return TFieldType::ftTimeStamp;
    case SQL_BINARY:
        return TFieldType::ftBytes;
    case SQL_VARBINARY:
        return TFieldType::ftVarBytes;
    case SQL_LONGVARBINARY:
    case SqlBlob:
        return TFieldType::ftBlob;
    case SQL_GUID:
        return TFieldType::ftGuid;
    default:
        return unicode ? TFieldType::ftWideString : TFieldType::ftString;
    }
}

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
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_WCHAR:
        return QStringLiteral("CHARACTER");
    case SQL_VARCHAR:
    case SQL_WVARCHAR:
        return QStringLiteral("VARCHAR");
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
    case SqlClob:
        return QStringLiteral("CLOB");
    case SqlGraphic:
        return QStringLiteral("GRAPHIC");
    case SqlVarGraphic:
        return QStringLiteral("VARGRAPHIC");
    case SqlLongVarGraphic:
    case SqlDbClob:
        return QStringLiteral("DBCLOB");
    case SqlXml:
        return QStringLiteral("XML");
    case SQL_SMALLINT:
    case SQL_TINYINT:
        return QStringLiteral("SMALLINT");
    case SQL_INTEGER:
        return QStringLiteral("INTEGER");
    case SQL_BIGINT:
        return QStringLiteral("BIGINT");
    case SQL_REAL:
        return QStringLiteral("REAL");
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QStringLiteral("DOUBLE");
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return QStringLiteral("DECIMAL");
    case SqlDecFloat:
        return QStringLiteral("DECFLOAT");
    case SQL_BIT:
    case SqlBoolean:
        return QStringLiteral("BOOLEAN");
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return QStringLiteral("DATE");
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return QStringLiteral("TIME");
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return QStringLiteral("TIMESTAMP");
    case SQL_BINARY:
        return QStringLiteral("BINARY");
    case SQL_VARBINARY:
        return QStringLiteral("VARBINARY");
    case SQL_LONGVARBINARY:
    case SqlBlob:
        return QStringLiteral("BLOB");
    default:
        return driverName.toUpper();
    }
}
