/*
 * Unit tests that fix how TMongoWriter turns each text cell into a BSON value, with no server
 * involved. A writer gets field names, a locale and, optionally, source column types or field
 * formats. ClearValues starts a row, SetValue or SetNull fills a slot, and CurrentDocument exposes
 * the row being built. MemberJson renders one member of that row as canonical extended JSON, so
 * both the expected type and the value are compared as one string. TypedAlone builds a fresh
 * writer for each value, while the fixture's shared Writer is used where state carried from
 * earlier values is the point of the test.
 */
#include "log/UDebugHelper.h"
#include "mongo/UMongoWriter.h"
#include "platform/UExceptions.h"

#include <QString>
#include <bson/bson.h>
#include <gtest/gtest.h>

namespace {

// The canonical extended JSON of one member of the row being built.
std::string MemberJson(const bson_t *document, const char *name) {
    bson_iter_t iter;
    // A field the writer never set yields the marker text, so the comparison fails with a readable
    // value instead of reading an invalid iterator.
    if (!bson_iter_init_find(&iter, document, name))
        return "<missing>";
    // The value is copied into a one-member document under the key "v" because libbson renders
    // whole documents, not lone values, as extended JSON.
    bson_t single;
    bson_init(&single);
    bson_append_value(&single, "v", 1, bson_iter_value(&iter));
    // Canonical mode keeps the BSON type visible, so an int64 12 prints as { "$numberLong" : "12"
    // } and can be told apart from an int32 or a double.
    char *json = bson_as_canonical_extended_json(&single, nullptr);
    std::string text(json);
    // The JSON buffer belongs to libbson and is released with bson_free only after it has been
    // copied into text.
    bson_free(json);
    bson_destroy(&single);
    // {"v" : <value> }
    const auto start = text.find(": ") + 2;
    // For "{ "v" : true }" the start lands just after the first ": ", which follows "v" since it
    // is the only key, and the length drops the closing " }", giving "true"; a nested value such
    // as "{  }" survives whole.
    return text.substr(start, text.size() - start - 2);
}

// Shares one writer across a test, set to the C locale with the single field "v", so values typed
// in sequence see the date notation settled by earlier ones.
class MongoWriterTypingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Writer.SetLocale(QLocale::c());
        Writer.SetFieldNames({QStringLiteral("v")});
    }

    // Clears the row, sets slot 0 and reads "v" back; unlike TypedAlone it reuses Writer, so
    // earlier calls can change the result.
    std::string Typed(const QString &text) {
        Writer.ClearValues();
        Writer.SetValue(0, text);
        return MemberJson(Writer.CurrentDocument(), "v");
    }

    // No connection is set because these tests only read CurrentDocument and never call Write.
    TMongoWriter Writer;
};

// The text handed to SetValue, paired with the canonical JSON its member is expected to have.
struct TTypingCase {
    const char *Text;
    const char *Json;
};

// A fresh writer per value: the first value of a field decides whether it is a date field.
std::string TypedAlone(const char *text, TColumnType type = TColumnType::Unknown,
                       const QLocale &locale = QLocale::c()) {
    // A local writer, so no date notation or other per-field state survives from an earlier case.
    TMongoWriter writer;
    writer.SetLocale(locale);
    writer.SetFieldNames({QStringLiteral("v")});
    // Unknown leaves the typing to the text's own form; any other type lets the column decide, as
    // TypedColumnsKeepWhatTheSourceHeld shows.
    writer.SetSourceTypes({type});
    writer.ClearValues();
    writer.SetValue(0, QString::fromUtf8(text));
    return MemberJson(writer.CurrentDocument(), "v");
}

// Builds the expected canonical JSON of a Decimal128 from its digits; "1.50" gives {
// "$numberDecimal" : "1.50" }, keeping the trailing zero.
std::string Decimal(const char *digits) {
    return std::string("{ \"$numberDecimal\" : \"") + digits + "\" }";
}

TEST_F(MongoWriterTypingTest, EachTextGetsTheTypeOfTheFirstRuleThatFits) {
    // Only a well-formed object or array becomes a document or array; "{not closed" stays text.
    // NumberLong(2.5) becomes a double and an over-long NumberLong becomes a Decimal128.
    // "Number(5)" is no known wrapper, and an empty text stays an empty string.
    const TTypingCase cases[] = {
        {"{}", "{  }"},
        {"{\"a\" : 1, \"b\" : {\"c\" : \"d\"}}",
         "{ \"a\" : { \"$numberInt\" : \"1\" }, \"b\" : { \"c\" : \"d\" } }"},
        {"{not closed", "\"{not closed\""},
        {"[1,2]", "[ { \"$numberInt\" : \"1\" }, { \"$numberInt\" : \"2\" } ]"},
        {"NumberInt(42)", "{ \"$numberInt\" : \"42\" }"},
        {"NumberLong(900)", "{ \"$numberLong\" : \"900\" }"},
        {"NumberLong(9007199254740993)", "{ \"$numberLong\" : \"9007199254740993\" }"},
        {"NumberLong(\"-12\")", "{ \"$numberLong\" : \"-12\" }"},
        {"NumberLong(2.5)", "{ \"$numberDouble\" : \"2.5\" }"},
        {"NumberLong(123456789012345678901234567890)",
         "{ \"$numberDecimal\" : \"123456789012345678901234567890\" }"},
        {"Number(5)", "\"Number(5)\""},
        {"true", "true"},
        {"FALSE", "false"},
        {"abc", "\"abc\""},
        {"Grüße", "\"Grüße\""},
        {"", "\"\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TypedAlone(c.Text), c.Json) << c.Text;
}

// A text becomes a number only when the number gives back the same text.
TEST_F(MongoWriterTypingTest, TextsBecomeNumbersOnlyWhenNothingIsLost) {
    // A worked round trip: "007" would read back as "7", so it stays text. 9223372036854775807 is
    // the int64 maximum and fits, while one more becomes a Decimal128. 35 digits exceed
    // Decimal128's 34, so that text stays a string. "1e400" is beyond double range, so it becomes
    // a Decimal128.
    const TTypingCase cases[] = {
        {"12", "{ \"$numberLong\" : \"12\" }"},
        {"-7", "{ \"$numberLong\" : \"-7\" }"},
        {"0", "{ \"$numberLong\" : \"0\" }"},
        {"9223372036854775807", "{ \"$numberLong\" : \"9223372036854775807\" }"},
        {"-9223372036854775808", "{ \"$numberLong\" : \"-9223372036854775808\" }"},
        // leading zeros, signs, blanks and hexadecimal forms keep their text
        {"007", "\"007\""},
        {"+4930123456", "\"+4930123456\""},
        {"030123456", "\"030123456\""},
        {"-0", "\"-0\""},
        {"$20", "\"$20\""},
        {"$10", "\"$10\""},
        {"0x1F", "\"0x1F\""},
        {" 12", "\" 12\""},
        {"1 2", "\"1 2\""},
        {"01.5", "\"01.5\""},
        {".5", "\".5\""},
        {"1.", "\"1.\""},
        {"1,000", "\"1,000\""},
        {"inf", "\"inf\""},
        {"NaN", "\"NaN\""},
        {"Infinity", "\"Infinity\""},
        // beyond 64 bits: every digit kept as a Decimal128, up to 34 of them
        {"9223372036854775808", "{ \"$numberDecimal\" : \"9223372036854775808\" }"},
        {"123456789012345678901234567890", "{ \"$numberDecimal\" : \"123456789012345678901234567890\" }"},
        {"12345678901234567890123456789012345", "\"12345678901234567890123456789012345\""},
        // decimals: a double when it gives back the same number, else a Decimal128
        // (libbson prints doubles with 20 significant digits)
        {"1.5", "{ \"$numberDouble\" : \"1.5\" }"},
        {"0.10", "{ \"$numberDouble\" : \"0.10000000000000000555\" }"},
        {"-0.25", "{ \"$numberDouble\" : \"-0.25\" }"},
        {"2e3", "{ \"$numberDouble\" : \"2000.0\" }"},
        {"1.5E-3", "{ \"$numberDouble\" : \"0.0015000000000000000312\" }"},
        {"1.00000000000000000001", "{ \"$numberDecimal\" : \"1.00000000000000000001\" }"},
        {"12345678901234567890.1234567890", "{ \"$numberDecimal\" : \"12345678901234567890.1234567890\" }"},
        {"1e400", "{ \"$numberDecimal\" : \"1E+400\" }"},
        {"0.12345678901234567890123456789012345", "\"0.12345678901234567890123456789012345\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TypedAlone(c.Text), c.Json) << c.Text;
}

TEST_F(MongoWriterTypingTest, NumbersAreReadWithTheLocaleDecimalSeparator) {
    // The German locale uses a comma as its decimal separator, so "1,5" becomes a double while
    // "1.5" is no number there and stays text; with a Decimal column "1,50" keeps its scale as
    // "1.50".
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(TypedAlone("1,5", TColumnType::Unknown, german), "{ \"$numberDouble\" : \"1.5\" }");
    EXPECT_EQ(TypedAlone("1.5", TColumnType::Unknown, german), "\"1.5\"");
    EXPECT_EQ(TypedAlone("1,50", TColumnType::Decimal, german), Decimal("1.50"));
    EXPECT_EQ(TypedAlone("2,5", TColumnType::Float, german), "{ \"$numberDouble\" : \"2.5\" }");
}

// Where the source says what a column holds, the column decides.
TEST_F(MongoWriterTypingTest, TypedColumnsKeepWhatTheSourceHeld) {
    const struct {
        TColumnType Type;
        const char *Text;
        const char *Json;
    } cases[] = {
        {TColumnType::Decimal, "0.10", "{ \"$numberDecimal\" : \"0.10\" }"},
        {TColumnType::Decimal, "12345678901234567890.1234567890",
         "{ \"$numberDecimal\" : \"12345678901234567890.1234567890\" }"},
        {TColumnType::Decimal, "-5", "{ \"$numberDecimal\" : \"-5\" }"},
        {TColumnType::Decimal, "1E+10", "{ \"$numberDecimal\" : \"1E+10\" }"},
        {TColumnType::Integer, "42", "{ \"$numberLong\" : \"42\" }"},
        {TColumnType::Float, "0.1", "{ \"$numberDouble\" : \"0.10000000000000000555\" }"},
        {TColumnType::Float, "nan", "{ \"$numberDouble\" : \"NaN\" }"},
        {TColumnType::Float, "inf", "{ \"$numberDouble\" : \"Infinity\" }"},
        {TColumnType::Float, "-inf", "{ \"$numberDouble\" : \"-Infinity\" }"},
        {TColumnType::Date, "2020-01-02", "{ \"$date\" : { \"$numberLong\" : \"1577923200000\" } }"},
        {TColumnType::Timestamp, "2020-01-02 03:04:05.678",
         "{ \"$date\" : { \"$numberLong\" : \"1577934245678\" } }"},
        {TColumnType::Binary, "00FF10", "{ \"$binary\" : { \"base64\" : \"AP8Q\", \"subType\" : \"00\" } }"},
        {TColumnType::Binary, "", "{ \"$binary\" : { \"base64\" : \"\", \"subType\" : \"00\" } }"},
        {TColumnType::Boolean, "True", "true"},
        {TColumnType::Text, "007", "\"007\""},
        {TColumnType::Text, "12", "{ \"$numberLong\" : \"12\" }"},
        {TColumnType::Time, "10:11:12.500", "\"10:11:12.500\""},
    };
    // A Decimal column keeps "0.10" exact where an untyped cell would get a double, and Float
    // accepts nan and inf spellings that untyped text keeps as strings. Date 2020-01-02 is
    // midnight UTC, 1577836800 + 86400 seconds, so 1577923200000 ms; the Timestamp adds 3h 4m
    // 5.678s, which is 11045678 ms. Text still lets "12" become a number, but "007" stays text.
    for (const auto &c : cases)
        EXPECT_EQ(TypedAlone(c.Text, c.Type), c.Json) << c.Text;
}

TEST_F(MongoWriterTypingTest, NullOfAnyColumnIsNullAndAnEmptyTextStaysEmpty) {
    // Two fields share one row, so within the same document SetNull gives BSON null and an empty
    // QString gives an empty string, never null, whatever the declared type of "v".
    for (TColumnType type : {TColumnType::Unknown, TColumnType::Text, TColumnType::Integer,
                             TColumnType::Decimal, TColumnType::Date, TColumnType::Binary}) {
        TMongoWriter writer;
        writer.SetFieldNames({QStringLiteral("v"), QStringLiteral("w")});
        writer.SetSourceTypes({type, TColumnType::Text});
        writer.ClearValues();
        writer.SetNull(0);
        writer.SetValue(1, QString());
        EXPECT_EQ(MemberJson(writer.CurrentDocument(), "v"), "null");
        EXPECT_EQ(MemberJson(writer.CurrentDocument(), "w"), "\"\"");
    }
}

TEST_F(MongoWriterTypingTest, IsoDatesNameTheirInstant) {
    // A date alone means midnight UTC, and an offset is taken off the clock time. 05:06:07+08:00
    // is 21:06:07 UTC the day before, 1614834367 - 28800 = 1614805567 seconds. Digits beyond
    // milliseconds are dropped, and the seconds may be left out.
    const TTypingCase cases[] = {
        {"ISODate(\"2021-03-04T05:06:07.123Z\")", "1614834367123"},
        {"ISODate(\"2021-03-04\")", "1614816000000"},
        {"ISODate(\"2021-03-04T05:06:07+08:00\")", "1614805567000"},
        {"ISODate(\"2021-03-04T05:06:07.5+02:00\")", "1614827167500"},
        {"ISODate(\"2021-03-04T05:06:07.123456Z\")", "1614834367123"},
        {"ISODate(\"2021-03-04T05:06:07-0130\")", "1614839767000"},
        {"ISODate(\"2021-03-04T05:06\")", "1614834360000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TypedAlone(c.Text), std::string("{ \"$date\" : { \"$numberLong\" : \"") + c.Json + "\" } }")
            << c.Text;
}

TEST_F(MongoWriterTypingTest, TextsThatCannotBeTypedFailTheValue) {
    // Each text has a recognised form but broken content, so SetValue throws instead of falling
    // back to a string. The adjacent literals "[1," and "]x]" join into the single case "[1,]x]".
    const char *cases[] = {"NumberInt(abc)",
                           "NumberInt(5",
                           "NumberInt(1.5)",
                           "NumberLong(x)",
                           "NumberLong(1e30)",
                           "ISODate(\"20x1-03-04\")",
                           "ISODate(\"2021-02-30\")",
                           "ISODate(\"2021-03-04T05:06:07+25:00\")",
                           "{\"a\" : }",
                           "{\"a\" : 1}{\"b\" : 2}",
                           "[1], \"x\" : [2]",
                           "[1,"
                           "]x]"};
    for (const char *text : cases) {
        // A fresh writer per text, so a failed value leaves no state behind for the next one.
        TMongoWriter writer;
        writer.SetFieldNames({QStringLiteral("v")});
        writer.ClearValues();
        EXPECT_THROW(writer.SetValue(0, QString::fromUtf8(text)), EError) << text;
    }
}

TEST_F(MongoWriterTypingTest, AnOutOfRangeNumberIsQuotedInTheError) {
    // Each wrapper holds digits too large for its type; the error must quote them so the bad value
    // can be found.
    for (const char *text :
         {"NumberInt(99999999999)", "NumberLong(123456789012345678901234567890123456789)"}) {
        try {
            TypedAlone(text);
            // TypedAlone is expected to throw, so reaching this line means the value was accepted.
            ADD_FAILURE() << text;
        } catch (const EError &e) {
            // Takes what follows the first '(' and chop drops the closing ')';
            // "NumberInt(99999999999)" gives "99999999999".
            const QString inner = QString::fromUtf8(text).section(u'(', 1).chopped(1);
            EXPECT_TRUE(e.Message().contains(inner)) << e.Message().toStdString();
        }
    }
}

TEST_F(MongoWriterTypingTest, AnArrayCannotAddMembersOfItsOwn) {
    // The name holds a quote and a comma, so a document pieced together as text would gain a
    // second key; the checks require one key, found under the full name.
    Writer.SetFieldNames({QStringLiteral("tags\", \"evil")});
    Writer.ClearValues();
    Writer.SetValue(0, QStringLiteral("[1]"));
    EXPECT_EQ(bson_count_keys(Writer.CurrentDocument()), 1u);
    bson_iter_t iter;
    EXPECT_TRUE(bson_iter_init_find(&iter, Writer.CurrentDocument(), "tags\", \"evil"));
}

TEST_F(MongoWriterTypingTest, DateFieldKeepsTheFormatOfItsFirstValue) {
    // The first value settles the field as yyyy-mm-dd. Later texts in that notation become dates,
    // a text in another notation stays a string and an empty text stays empty. 2021-12-31 is
    // 1640908800000 ms.
    EXPECT_EQ(Typed(QStringLiteral("2020-01-02")), "{ \"$date\" : { \"$numberLong\" : \"1577923200000\" } }");
    EXPECT_EQ(Writer.CachedDateFormat(QStringLiteral("V")), QStringLiteral("yyyy-mm-dd"));
    // Empty texts stay empty and texts in another notation keep their text.
    EXPECT_EQ(Typed(QString()), "\"\"");
    EXPECT_EQ(Typed(QStringLiteral("31/12/2021")), "\"31/12/2021\"");
    EXPECT_EQ(Typed(QStringLiteral("2021-12-31")), "{ \"$date\" : { \"$numberLong\" : \"1640908800000\" } }");
}

TEST_F(MongoWriterTypingTest, TextDatesWithAnOffsetNameTheirInstant) {
    // The +08:00 offset moves 10:00 back to 02:00 UTC: 1577923200000 + 7200000 = 1577930400000.
    EXPECT_EQ(Typed(QStringLiteral("2020-01-02 10:00:00+08:00")),
              "{ \"$date\" : { \"$numberLong\" : \"1577930400000\" } }");
}

TEST_F(MongoWriterTypingTest, DateTimesWithMicrosecondsKeepTheirMilliseconds) {
    // The six-digit fraction .042000 is cut to 42 milliseconds rather than rounded away.
    EXPECT_EQ(Typed(QStringLiteral("2024-01-31 17:05:09.042000")),
              "{ \"$date\" : { \"$numberLong\" : \"1706720709042\" } }");
}

// NULL and empty values never settle a column as "not a date".
TEST_F(MongoWriterTypingTest, TheFirstNonEmptyValueDecidesWhetherAFieldHoldsDates) {
    Writer.ClearValues();
    // Neither a null nor an empty text settles the field, so the cache stays empty and the later
    // "2020-01-02" still makes it a date field.
    Writer.SetNull(0);
    Writer.ClearValues();
    Writer.SetValue(0, QString());
    EXPECT_EQ(Writer.CachedDateFormat(QStringLiteral("v")), QString());
    EXPECT_EQ(Typed(QStringLiteral("2020-01-02")), "{ \"$date\" : { \"$numberLong\" : \"1577923200000\" } }");

    TMongoWriter writer;
    writer.SetFieldNames({QStringLiteral("v")});
    writer.ClearValues();
    // A first value in no known date notation settles the field as NotDate, so the date-like
    // "01/03/2020" that follows also stays a string.
    writer.SetValue(0, QStringLiteral("01/02/2020"));
    EXPECT_EQ(writer.CachedDateFormat(QStringLiteral("v")), TMongoWriter::NotDate);
    writer.ClearValues();
    writer.SetValue(0, QStringLiteral("01/03/2020"));
    EXPECT_EQ(MemberJson(writer.CurrentDocument(), "v"), "\"01/03/2020\"");
}

// The notation belongs to one item: the next table starts unsettled.
TEST_F(MongoWriterTypingTest, EveryItemSettlesItsDateFieldsAfresh) {
    // "n/a" settles the field as NotDate; calling SetSourceTypes starts a new item and clears that
    // setting, so the next date is recognised again.
    EXPECT_EQ(Typed(QStringLiteral("n/a")), "\"n/a\"");
    EXPECT_EQ(Writer.CachedDateFormat(QStringLiteral("v")), TMongoWriter::NotDate);
    Writer.SetSourceTypes({TColumnType::Text});
    EXPECT_EQ(Typed(QStringLiteral("2020-01-02")), "{ \"$date\" : { \"$numberLong\" : \"1577923200000\" } }");
}

TEST_F(MongoWriterTypingTest, FieldNamesDifferingInCaseAreTypedApart) {
    // "Born" is settled as a date field by its first value, yet "BORN" keeps its own setting, so
    // "12" becomes an int64 and is not read as a date.
    Writer.SetFieldNames({QStringLiteral("Born"), QStringLiteral("BORN")});
    Writer.ClearValues();
    Writer.SetValue(0, QStringLiteral("2020-01-02"));
    Writer.SetValue(1, QStringLiteral("12"));
    EXPECT_EQ(MemberJson(Writer.CurrentDocument(), "BORN"), "{ \"$numberLong\" : \"12\" }");
}

TEST_F(MongoWriterTypingTest, ARepeatedFieldNameKeepsTheLaterValue) {
    // Slots 0 and 2 share the name "a"; the document holds one key for it with the last value set,
    // so two keys in all.
    Writer.SetFieldNames({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")});
    Writer.ClearValues();
    Writer.SetValue(0, QStringLiteral("x"));
    Writer.SetValue(1, QStringLiteral("y"));
    Writer.SetValue(2, QStringLiteral("z"));
    EXPECT_EQ(bson_count_keys(Writer.CurrentDocument()), 2u);
    EXPECT_EQ(MemberJson(Writer.CurrentDocument(), "a"), "\"z\"");
}

TEST_F(MongoWriterTypingTest, ClearValuesStartsAnEmptyRowAndGetInfoNamesTheCollection) {
    Writer.SetCollectionName(QStringLiteral("orders"));
    Writer.ClearValues();
    Writer.SetValue(0, QStringLiteral("x"));
    Writer.ClearValues();
    // ClearValues drops every member set so far, leaving an empty document for the next row.
    EXPECT_EQ(bson_count_keys(Writer.CurrentDocument()), 0u);
    EXPECT_EQ(Writer.GetInfo(),
              QStringLiteral("DataWriter class TMongoWriter\r\n Desc: To Collection: orders"));
    // The fixture declares only the field "v", so slot 1 is out of range and SetValue throws.
    EXPECT_THROW(Writer.SetValue(1, QStringLiteral("x")), EError);
}

} // namespace

namespace {

// A field's "Date/Number Format" decides how its texts are read: dates in
// the notation named, numbers with the picture's separators; an empty text
// stays as it is and a text the format does not fit fails its row.
TEST(MongoWriterFieldFormat, ReadsTextsByTheFormatOfTheirField) {
    const struct {
        const char *Format;
        const char *Text;
        // Each case gives the format, the text and the expected JSON, where nullptr means SetValue
        // must throw EConvertError.
        const char *Json; // nullptr: the value fails
    } cases[] = {
        {"dd.mm.yyyy", "31.01.2020", R"({ "$date" : { "$numberLong" : "1580428800000" } })"},
        {"mm/dd/yyyy", "01/31/2020", R"({ "$date" : { "$numberLong" : "1580428800000" } })"},
        {"dd.mm.yyyy", "2020-01-31", nullptr},
        {"dd.mm.yyyy", "", R"("")"},
        {"#,##0.00", "1,234.50", R"({ "$numberDouble" : "1234.5" })"},
        {"#.##0,00", "1.234,50", R"({ "$numberDouble" : "1234.5" })"},
        {"#,##0", "1,234", R"({ "$numberLong" : "1234" })"},
        {"0", "007", R"({ "$numberLong" : "7" })"},
        {"#,##0.00", "-0.25", R"({ "$numberDouble" : "-0.25" })"},
        {"#,##0.00", "12 apples", nullptr},
        {"", "31.01.2020", R"("31.01.2020")"},
    };
    // "#.##0,00" swaps the separators, so "1.234,50" reads as 1234.5; a picture without decimals
    // gives an int64, and "0" reads "007" as 7, unlike untyped text. 31.01.2020 is midnight UTC,
    // 1577836800 + 30 × 86400 = 1580428800 seconds. An empty format leaves even a date-like text
    // as a string.
    for (const auto &c : cases) {
        TMongoWriter writer;
        writer.SetLocale(QLocale::c());
        writer.SetFieldNames({QStringLiteral("v")});
        writer.SetFieldFormats({QString::fromUtf8(c.Format)});
        // A Text source type, so the field format decides how the text is read.
        writer.SetSourceTypes({TColumnType::Text});
        writer.ClearValues();
        if (!c.Json) {
            EXPECT_THROW(writer.SetValue(0, QString::fromUtf8(c.Text)), EConvertError)
                << c.Format << " " << c.Text;
            continue;
        }
        writer.SetValue(0, QString::fromUtf8(c.Text));
        EXPECT_EQ(MemberJson(writer.CurrentDocument(), "v"), c.Json) << c.Format << " " << c.Text;
    }
}

TEST(MongoWriterFieldFormat, ATextThatIsNoFormatIsRefusedNamingTheField) {
    TMongoWriter writer;
    writer.SetFieldNames({QStringLiteral("born"), QStringLiteral("paid")});
    try {
        // The formats are checked when they are set. The empty format for "born" is accepted, so
        // the error names "paid" and quotes its text.
        writer.SetFieldFormats({QString(), QStringLiteral("dollars")});
        FAIL() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Field paid: \"dollars\" is neither"))) << e.what();
    }
}

} // namespace
