#include "mongo/UBsonDocument.h"
#include "platform/UExceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(BsonDocument, IndentsJsonWithoutTouchingStrings) {
    EXPECT_EQ(
        TBsonDocument::Indent(
            QStringLiteral(R"({ "a" : 1, "b" : { "c" : [ 1, 2 ] }, "s" : "x, {y} \"[z]\"", "e" : { } })")),
        QStringLiteral(
            "{\n    \"a\" : 1,\n    \"b\" : {\n        \"c\" : [\n            1,\n            2\n        ]\n"
            "    },\n    \"s\" : \"x, {y} \\\"[z]\\\"\",\n    \"e\" : {}\n}"));
}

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
    const TBsonDocument doc =
        TBsonDocument::FromJson(QStringLiteral(R"({"n": {"$numberLong": "9007199254740993"}})"));
    EXPECT_EQ(doc.ToJson(), QStringLiteral(R"({ "n" : 9007199254740993 })"));
    EXPECT_THROW(TBsonDocument::FromJson(QStringLiteral("{a:")), EError);
    TBsonDocument moved = TBsonDocument::FromJson(QStringLiteral(R"({"x": "y"})"));
    TBsonDocument target = std::move(moved);
    EXPECT_EQ(target.ToJson(), QStringLiteral(R"({ "x" : "y" })"));
    EXPECT_TRUE(moved.IsEmpty());
}
} // namespace
