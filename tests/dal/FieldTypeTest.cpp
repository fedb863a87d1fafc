/*
 * Checks the tables that map ODBC SQL type codes to field types, DB2 type names and fetch
 * bindings. It also checks how EDatabaseError carries its SQL state and native code. Each case row
 * is checked against every mapping at once.
 */
#include "dal/UDatabaseError.h"
#include "dal/UFieldType.h"

#include <gtest/gtest.h>

#include <sqlext.h>

// Narrow and Wide are the field types without and with the unicode option. Character types switch
// to wide ones, while GRAPHIC, VARGRAPHIC and DBCLOB are wide either way. Short and Long are the
// bindings for a column size of 20 and of 1,000,000. Types bound as Double, DecimalText, Bit,
// Date, Time or Timestamp ignore the size.
TEST(FieldTypeTest, EachSqlTypeHasOneFieldTypeDb2NameAndBinding) {
    using FT = TFieldType;
    using FB = TFieldBinding;
    const struct {
        int SqlType;
        FT Narrow;
        FT Wide;
        const char *Db2Name;
        FB Short;
        FB Long;
    } cases[] = {
        {SQL_CHAR, FT::ftFixedChar, FT::ftFixedWideChar, "CHARACTER", FB::Text, FB::LongText},
        {SQL_WVARCHAR, FT::ftString, FT::ftWideString, "VARCHAR", FB::Text, FB::LongText},
        {SQL_LONGVARCHAR, FT::ftMemo, FT::ftWideMemo, "CLOB", FB::LongText, FB::LongText},
        {-99 /* CLOB */, FT::ftMemo, FT::ftWideMemo, "CLOB", FB::LongText, FB::LongText},
        {-95 /* GRAPHIC */, FT::ftFixedWideChar, FT::ftFixedWideChar, "GRAPHIC", FB::Text, FB::LongText},
        {-96 /* VARGRAPHIC */, FT::ftWideString, FT::ftWideString, "VARGRAPHIC", FB::Text, FB::LongText},
        {-350 /* DBCLOB */, FT::ftWideMemo, FT::ftWideMemo, "DBCLOB", FB::LongText, FB::LongText},
        {-370 /* XML */, FT::ftMemo, FT::ftWideMemo, "XML", FB::LongText, FB::LongText},
        {SQL_SMALLINT, FT::ftSmallint, FT::ftSmallint, "SMALLINT", FB::Text, FB::LongText},
        {SQL_BIGINT, FT::ftLargeint, FT::ftLargeint, "BIGINT", FB::Text, FB::LongText},
        {SQL_REAL, FT::ftFloat, FT::ftFloat, "REAL", FB::Double, FB::Double},
        {SQL_DOUBLE, FT::ftFloat, FT::ftFloat, "DOUBLE", FB::Double, FB::Double},
        {SQL_DECIMAL, FT::ftFMTBcd, FT::ftFMTBcd, "DECIMAL", FB::DecimalText, FB::DecimalText},
        {-360 /* DECFLOAT */, FT::ftFMTBcd, FT::ftFMTBcd, "DECFLOAT", FB::DecimalText, FB::DecimalText},
        {SQL_BIT, FT::ftBoolean, FT::ftBoolean, "BOOLEAN", FB::Bit, FB::Bit},
        {16 /* BOOLEAN */, FT::ftBoolean, FT::ftBoolean, "BOOLEAN", FB::Text, FB::LongText},
        {SQL_TYPE_DATE, FT::ftDate, FT::ftDate, "DATE", FB::Date, FB::Date},
        {SQL_TYPE_TIME, FT::ftTime, FT::ftTime, "TIME", FB::Time, FB::Time},
        {SQL_TYPE_TIMESTAMP, FT::ftTimeStamp, FT::ftTimeStamp, "TIMESTAMP", FB::Timestamp, FB::Timestamp},
        {SQL_VARBINARY, FT::ftVarBytes, FT::ftVarBytes, "VARBINARY", FB::Binary, FB::LongBinary},
        {-98 /* BLOB */, FT::ftBlob, FT::ftBlob, "BLOB", FB::LongBinary, FB::LongBinary},
        {SQL_GUID, FT::ftGuid, FT::ftGuid, "UUID", FB::Text, FB::LongText},
        {12345 /* a driver's own */, FT::ftString, FT::ftWideString, "UUID", FB::Text, FB::LongText},
    };
    for (const auto &c : cases) {
        // SCOPED_TRACE prints the SQL type code with any failure inside the loop.
        SCOPED_TRACE(c.SqlType);
        // An unknown code such as 12345 falls back to the string types.
        EXPECT_EQ(TFieldTypes::FromSqlType(c.SqlType, false), c.Narrow);
        EXPECT_EQ(TFieldTypes::FromSqlType(c.SqlType, true), c.Wide);
        // For SQL_GUID and for an unknown code, the name is the second argument in upper case, so
        // uuid gives UUID.
        EXPECT_EQ(TFieldTypes::Db2TypeName(c.SqlType, QStringLiteral("uuid")), QLatin1String(c.Db2Name));
        EXPECT_EQ(TFieldTypes::BindingOf(c.SqlType, 20), c.Short);
        // SQL_BIT binds as Bit, but code 16 binds as text like the integer types.
        EXPECT_EQ(TFieldTypes::BindingOf(c.SqlType, 1'000'000), c.Long);
        // A driver that cannot tell the size gets the piecewise reading too.
        EXPECT_EQ(TFieldTypes::BindingOf(c.SqlType, 0), c.Long);
    }
}

TEST(DatabaseErrorTest, AddedWordsKeepTheStateAndNativeCode) {
    const EDatabaseError driver(QStringLiteral("password authentication failed"), QStringLiteral("28P01"),
                                210);
    // WithMessage gives a new error with other text but the same state 28P01 and native code 210.
    const EDatabaseError wrapped = driver.WithMessage(QStringLiteral("Can not log on. ") + driver.Message());
    EXPECT_EQ(wrapped.Message(), QStringLiteral("Can not log on. password authentication failed"));
    EXPECT_EQ(wrapped.SqlState(), QStringLiteral("28P01"));
    EXPECT_EQ(wrapped.NativeError(), 210);
}

// Among these states only 40001 (serialization failure) and 40P01 (deadlock) are transient. Syntax
// error 42601, connection failure 08001 and an empty state are not.
TEST(DatabaseErrorTest, OnlyALostTransactionIsWorthTryingAgain) {
    const struct {
        const char *State;
        bool Transient;
    } cases[] = {{"40001", true}, {"40P01", true}, {"42601", false}, {"08001", false}, {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(EDatabaseError(QStringLiteral("Invalid expression"), QLatin1String(c.State)).IsTransient(),
                  c.Transient)
            << c.State;
}
