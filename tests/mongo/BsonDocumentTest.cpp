/*
 * Checks TBsonDocument, the wrapper over libbson documents: reading MongoDB Extended JSON, writing
 * JSON back, indenting JSON text and building one-member documents. The tests pin the exact text
 * produced and check that moving a document leaves the source empty.
 */
#include "mongo/UBsonDocument.h"
#include "platform/UExceptions.h"

#include <gtest/gtest.h>

namespace {

// Indent puts each member and array element on its own line, four spaces per level, and collapses
// { } to {}. Commas, braces and escaped quotes inside string values stay as they are.
TEST(BsonDocument, IndentsJsonWithoutTouchingStrings) {
    EXPECT_EQ(
        TBsonDocument::Indent(
            QStringLiteral(R"({ "a" : 1, "b" : { "c" : [ 1, 2 ] }, "s" : "x, {y} \"[z]\"", "e" : { } })")),
        QStringLiteral(
            "{\n    \"a\" : 1,\n    \"b\" : {\n        \"c\" : [\n            1,\n            2\n        ]\n"
            "    },\n    \"s\" : \"x, {y} \\\"[z]\\\"\",\n    \"e\" : {}\n}"));
}

// The text is stored as one string value and never parsed as JSON, so the document keeps a single
// member.
TEST(BsonDocument, NamesStayStringValues) {
    const TBsonDocument drop =
        TBsonDocument::WithString("drop", QStringLiteral("a\"}, {\"dropDatabase\": 1"));
    EXPECT_EQ(drop.ToJson(), QStringLiteral(R"({ "drop" : "a\"}, {\"dropDatabase\": 1" })"));
    bson_iter_t iter;
    ASSERT_TRUE(bson_iter_init(&iter, drop.Get()));
    ASSERT_TRUE(bson_iter_next(&iter));
    EXPECT_FALSE(bson_iter_next(&iter)) << "one member only";
}

TEST(BsonDocument, ParsesExtendedJsonAndRefusesOtherText) {
    // 9007199254740993 is 2^53 + 1, which no double can hold, so it must come back exactly as a
    // 64-bit integer.
    const TBsonDocument doc =
        TBsonDocument::FromJson(QStringLiteral(R"({"n": {"$numberLong": "9007199254740993"}})"));
    EXPECT_EQ(doc.ToJson(), QStringLiteral(R"({ "n" : 9007199254740993 })"));
    // Text that is not JSON throws EError.
    EXPECT_THROW(TBsonDocument::FromJson(QStringLiteral("{a:")), EError);
    TBsonDocument moved = TBsonDocument::FromJson(QStringLiteral(R"({"x": "y"})"));
    TBsonDocument target = std::move(moved);
    EXPECT_EQ(target.ToJson(), QStringLiteral(R"({ "x" : "y" })"));
    // A moved-from document is left empty.
    EXPECT_TRUE(moved.IsEmpty());
}

// Each double reads as the shortest text that parses back to it; a whole
// number keeps ".0" so that it stays a double, and the rest of the text
// (strings that look like markers, integers, nesting) is libbson's own.
TEST(BsonDocument, WritesDoublesInTheirShortestExactForm) {
    const struct {
        const char *Json;
        const char *Written;
    } cases[] = {
        {R"({"x": 0.14})", R"({ "x" : 0.14 })"},
        {R"({"x": 1.0, "n": 1})", R"({ "x" : 1.0, "n" : 1 })"},
        {R"({"x": -0.5})", R"({ "x" : -0.5 })"},
        {R"({"x": 1e300})", R"({ "x" : 1e+300 })"},
        {R"({"x": 0.30000000000000004})", R"({ "x" : 0.30000000000000004 })"},
        {R"({"a": [0.1, {"b": 2.5}], "s": "0.1"})", R"({ "a" : [ 0.1, { "b" : 2.5 } ], "s" : "0.1" })"},
        {R"({"x": {"$numberDouble": "Infinity"}})", R"({ "x" : { "$numberDouble" : "Infinity" } })"},
    };
    for (const auto &c : cases) {
        const TBsonDocument doc = TBsonDocument::FromJson(QString::fromUtf8(c.Json));
        EXPECT_EQ(doc.ToJson(), QString::fromUtf8(c.Written)) << c.Json;
    }
}

TEST(BsonDocument, ShortDoublesReadBackToTheSameValue) {
    // The values include the smallest subnormal double and the negated smallest normal one; each
    // must parse back as a double equal to the value written.
    for (const double value : {0.14, 1.0 / 3.0, 123456789.125, 5e-324, -2.2250738585072014e-308}) {
        TBsonDocument doc;
        doc.AppendDouble("x", value);
        const TBsonDocument back = TBsonDocument::FromJson(doc.ToJson());
        bson_iter_t iter;
        ASSERT_TRUE(bson_iter_init_find(&iter, back.Get(), "x"));
        ASSERT_TRUE(BSON_ITER_HOLDS_DOUBLE(&iter)) << doc.ToJson().toStdString();
        EXPECT_EQ(bson_iter_double(&iter), value) << doc.ToJson().toStdString();
    }
}
} // namespace
