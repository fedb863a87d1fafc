/*
 * Tests TValueTyper::Type, which takes a text, its column's declared type and a date-notation
 * record, and fills in a TTypedValue with a kind and the matching payload (Integer, Real, Boolean
 * or DecimalText). A fixed column type such as Date or Integer is tried first, and text that does
 * not fit falls back to String. The notation record is passed in by the caller and carried from
 * one call to the next, so a column's date notation is settled once and then reused.
 */
#include "parsing/UValueTyper.h"
#include "platform/UExceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using TKind = TTypedValue::TKind;

// A new typer and notation record are built on each call, so no date notation carries over between
// calls. The point argument is the decimal separator the typer reads numbers with.
TTypedValue TypeOf(const QString &text, TColumnType type = TColumnType::Unknown, QChar point = u'.') {
    const TValueTyper typer(point);
    TValueTyper::TDateNotation notation;
    TTypedValue value;
    typer.Type(text, type, notation, value);
    return value;
}

// The typer answers a small value without any BSON: what kind, and the
// number, instant or text of it.
TEST(ValueTyper, AnswersTheKindAndTheValueItself) {
    EXPECT_EQ(TypeOf("12").Kind, TKind::Int64);
    EXPECT_EQ(TypeOf("12").Integer, 12);
    EXPECT_EQ(TypeOf("NumberInt(-3)").Kind, TKind::Int32);
    EXPECT_EQ(TypeOf("1.5").Kind, TKind::Double);
    EXPECT_EQ(TypeOf("1.5").Real, 1.5);
    EXPECT_EQ(TypeOf("TRUE").Kind, TKind::Boolean);
    EXPECT_TRUE(TypeOf("TRUE").Boolean);
    EXPECT_EQ(TypeOf("{}").Kind, TKind::Document);
    EXPECT_EQ(TypeOf("[]").Kind, TKind::Array);
    // A leading zero keeps "007" as text instead of making it 7.
    EXPECT_EQ(TypeOf("007").Kind, TKind::String);
    EXPECT_EQ(TypeOf("00FF", TColumnType::Binary).Kind, TKind::Binary);
    const TTypedValue date = TypeOf("2020-01-02 03:04:05.678", TColumnType::Timestamp);
    EXPECT_EQ(date.Kind, TKind::DateTime);
    // The instant is in milliseconds since the Unix epoch, in UTC: 1577836800 s for 2020-01-01,
    // plus 86400 for one day, plus 11045 for 03:04:05, gives 1577934245; appending the 678 ms
    // gives 1577934245678.
    EXPECT_EQ(date.Integer, 1577934245678);
}

TEST(ValueTyper, DecimalsCarryTheirDigitsWithAPointWhateverTheLocale) {
    // With a comma as the decimal separator, the decimal text is handed on written with a point.
    const TTypedValue comma = TypeOf("-12,50", TColumnType::Decimal, u',');
    EXPECT_EQ(comma.Kind, TKind::Decimal128);
    EXPECT_STREQ(comma.DecimalText, "-12.50");
    // Thirty digits do not fit a 64-bit integer, so even an untyped column yields Decimal128.
    const TTypedValue big = TypeOf("123456789012345678901234567890");
    EXPECT_EQ(big.Kind, TKind::Decimal128);
    EXPECT_STREQ(big.DecimalText, "123456789012345678901234567890");
    // More digits than a Decimal128 holds: the text, not a rounded number.
    EXPECT_EQ(TypeOf("1234567890123456789012345678901234567.5", TColumnType::Decimal).Kind, TKind::String);
}

TEST(ValueTyper, FloatingColumnsReadNaNAndInfinities) {
    // NaN and the infinities are read only in Float columns; without a column type, "nan" stays
    // text.
    EXPECT_TRUE(std::isnan(TypeOf("nan", TColumnType::Float).Real));
    EXPECT_EQ(TypeOf("inf", TColumnType::Float).Real, INFINITY);
    EXPECT_EQ(TypeOf("-inf", TColumnType::Float).Real, -INFINITY);
    EXPECT_EQ(TypeOf("nan").Kind, TKind::String);
}

TEST(ValueTyper, AColumnWhoseFixedShapeDoesNotFitIsTypedByItsText) {
    EXPECT_EQ(TypeOf("n/a", TColumnType::Date).Kind, TKind::String);
    // A text that does not fit a Date or Integer column is kept as a string rather than raising.
    EXPECT_EQ(TypeOf("12x", TColumnType::Integer).Kind, TKind::String);
    // A text in the year-month-day notation naming no day fails rather than land as some other value.
    EXPECT_THROW(TypeOf("2020-02-30", TColumnType::Date), EConvertError);
}

// The one notation record is passed to every call. An empty text leaves it unresolved, the first
// date text resolves it, and a later "42" is still typed as a number.
TEST(ValueTyper, TheDateNotationIsSettledByTheFirstNonEmptyText) {
    const TValueTyper typer;
    TValueTyper::TDateNotation notation;
    TTypedValue value;
    typer.Type(u"", TColumnType::Text, notation, value);
    EXPECT_FALSE(notation.Resolved);
    typer.Type(u"2020-01-02", TColumnType::Text, notation, value);
    EXPECT_TRUE(notation.Resolved);
    EXPECT_EQ(notation.Format, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(value.Kind, TKind::DateTime);
    typer.Type(u"42", TColumnType::Text, notation, value);
    EXPECT_EQ(value.Kind, TKind::Int64);
}

} // namespace
