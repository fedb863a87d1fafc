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
    if (!bson_iter_init_find(&iter, document, name))
        return "<missing>";
    bson_t single;
    bson_init(&single);
    bson_append_value(&single, "v", 1, bson_iter_value(&iter));
    char *json = bson_as_canonical_extended_json(&single, nullptr);
    std::string text(json);
    bson_free(json);
    bson_destroy(&single);
    // {"v" : <value> }
    const auto start = text.find(": ") + 2;
    return text.substr(start, text.size() - start - 2);
}

class MongoWriterTypingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Writer.SetLocale(QLocale::c());
        Writer.SetFieldNames({QStringLiteral("v")});
    }

    std::string Typed(const QString &text) {
        Writer.ClearValues();
        Writer.SetValue(0, text);
        return MemberJson(Writer.CurrentDocument(), "v");
    }

    TMongoWriter Writer;
};

TEST_F(MongoWriterTypingTest, EachTextGetsTheTypeOfTheFirstRuleThatFits) {
    const struct {
        const char *Text;
        const char *Json;
    } cases[] = {
        {"{}", "{  }"},
        {"{\"a\" : 1, \"b\" : {\"c\" : \"d\"}}",
         "{ \"a\" : { \"$numberInt\" : \"1\" }, \"b\" : { \"c\" : \"d\" } }"},
        {"{not closed", "\"{not closed\""},
        {"[1,2]", "[ { \"$numberInt\" : \"1\" }, { \"$numberInt\" : \"2\" } ]"},
        {"NumberInt(42)", "{ \"$numberInt\" : \"42\" }"},
        {"NumberLong(900)", "{ \"$numberLong\" : \"900\" }"},
        {"NumberLong(9007199254740993)", "{ \"$numberLong\" : \"9007199254740993\" }"},
        {"NumberLong(2.5)", "{ \"$numberDouble\" : \"2.5\" }"},
        {"Number(5)", "\"Number(5)\""},
        {"ISODate(\"2021-03-04T05:06:07.123Z\")", "{ \"$date\" : { \"$numberLong\" : \"1614834367123\" } }"},
        {"ISODate(\"2021-03-04\")", "{ \"$date\" : { \"$numberLong\" : \"1614816000000\" } }"},
        {"ISODate(\"2021-03-04T05:06:07+08:00\")", "{ \"$date\" : { \"$numberLong\" : \"1614834367000\" } }"},
        {"12", "{ \"$numberLong\" : \"12\" }"},
        {"-7", "{ \"$numberLong\" : \"-7\" }"},
        {"0x1F", "{ \"$numberLong\" : \"31\" }"},
        {"$10", "{ \"$numberLong\" : \"16\" }"},
        {"9223372036854775808", "{ \"$numberDouble\" : \"9223372036854775808.0\" }"},
        {"1.5", "{ \"$numberDouble\" : \"1.5\" }"},
        {"2e3", "{ \"$numberDouble\" : \"2000.0\" }"},
        {"1,000", "\"1,000\""},
        {"inf", "\"inf\""},
        {"true", "true"},
        {"FALSE", "false"},
        {"abc", "\"abc\""},
        {"Grüße", "\"Grüße\""},
    };
    for (const auto &c : cases) {
        // A fresh writer per value: the first value of a field decides whether it is a date field.
        TMongoWriter writer;
        writer.SetLocale(QLocale::c());
        writer.SetFieldNames({QStringLiteral("v")});
        writer.ClearValues();
        writer.SetValue(0, QString::fromUtf8(c.Text));
        EXPECT_EQ(MemberJson(writer.CurrentDocument(), "v"), c.Json) << c.Text;
    }
}

TEST_F(MongoWriterTypingTest, TextsThatCannotBeTypedFailTheValue) {
    const char *cases[] = {"NumberInt(abc)",
                           "NumberInt(5",
                           "NumberLong(x)",
                           "ISODate(\"20x1-03-04\")",
                           "ISODate(\"2021-02-30\")",
                           "{\"a\" : }",
                           "[1], \"x\" : [2]",
                           "[1,"
                           "]x]"};
    for (const char *text : cases) {
        TMongoWriter writer;
        writer.SetFieldNames({QStringLiteral("v")});
        writer.ClearValues();
        EXPECT_THROW(writer.SetValue(0, QString::fromUtf8(text)), EError) << text;
    }
}

TEST_F(MongoWriterTypingTest, AnArrayCannotAddMembersOfItsOwn) {
    Writer.SetFieldNames({QStringLiteral("tags\", \"evil")});
    Writer.ClearValues();
    Writer.SetValue(0, QStringLiteral("[1]"));
    EXPECT_EQ(bson_count_keys(Writer.CurrentDocument()), 1u);
    bson_iter_t iter;
    EXPECT_TRUE(bson_iter_init_find(&iter, Writer.CurrentDocument(), "tags\", \"evil"));
}

TEST_F(MongoWriterTypingTest, DateFieldKeepsTheFormatOfItsFirstValue) {
    EXPECT_EQ(Typed(QStringLiteral("2020-01-02")), "{ \"$date\" : { \"$numberLong\" : \"1577923200000\" } }");
    EXPECT_EQ(Writer.CachedDateFormat(QStringLiteral("V")), QStringLiteral("yyyy-mm-dd"));
    // Missing dates stay missing and texts in another notation keep their text.
    EXPECT_EQ(Typed(QString()), "null");
    EXPECT_EQ(Typed(QStringLiteral("31/12/2021")), "\"31/12/2021\"");
    EXPECT_EQ(Typed(QStringLiteral("2021-12-31")), "{ \"$date\" : { \"$numberLong\" : \"1640908800000\" } }");
}

TEST_F(MongoWriterTypingTest, DateTimesWithMicrosecondsKeepTheirMilliseconds) {
    EXPECT_EQ(Typed(QStringLiteral("2024-01-31 17:05:09.042000")),
              "{ \"$date\" : { \"$numberLong\" : \"1706720709042\" } }");
}

TEST_F(MongoWriterTypingTest, FieldWhoseFirstValueIsNoDateNeverBecomesOne) {
    const struct {
        const char *First;
        const char *Later;
        const char *LaterJson;
    } cases[] = {{"", "2020-01-02", "\"2020-01-02\""}, {"01/02/2020", "01/03/2020", "\"01/03/2020\""}};
    for (const auto &c : cases) {
        TMongoWriter writer;
        writer.SetFieldNames({QStringLiteral("v")});
        writer.ClearValues();
        writer.SetValue(0, QString::fromUtf8(c.First));
        EXPECT_EQ(writer.CachedDateFormat(QStringLiteral("v")), TMongoWriter::NotDate) << c.First;
        writer.ClearValues();
        writer.SetValue(0, QString::fromUtf8(c.Later));
        EXPECT_EQ(MemberJson(writer.CurrentDocument(), "v"), c.LaterJson) << c.First;
    }
}

TEST_F(MongoWriterTypingTest, FieldNamesDifferingInCaseShareTheirDateFormat) {
    Writer.SetFieldNames({QStringLiteral("Born"), QStringLiteral("BORN")});
    Writer.ClearValues();
    Writer.SetValue(0, QStringLiteral("2020-01-02"));
    Writer.SetValue(1, QStringLiteral(""));
    EXPECT_EQ(MemberJson(Writer.CurrentDocument(), "BORN"), "null");
}

TEST_F(MongoWriterTypingTest, ARepeatedFieldNameKeepsTheLaterValue) {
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
    EXPECT_EQ(bson_count_keys(Writer.CurrentDocument()), 0u);
    EXPECT_EQ(Writer.GetInfo(),
              QStringLiteral("DataWriter class TMongoWriter\r\n Desc: To Collection: orders"));
    EXPECT_THROW(Writer.SetValue(1, QStringLiteral("x")), EError);
}

} // namespace
