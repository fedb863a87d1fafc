// The text forms inside session values: comma-delimited lists, Boolean map
// parts, field-map strings and collection maps.
#include "support/OptionsTestSupport.h"

#include "options/UCollectionMapString.h"
#include "options/UDelimitedList.h"
#include "options/UFieldsMapString.h"
#include "options/UMapFlag.h"
#include "platform/UExceptions.h"

#include <gtest/gtest.h>

using namespace optionstest;

namespace {

// One round-trip case: Items is what Compose gets and Text is the exact string it must produce,
// and Parse of Text must give Items back, so each case checks both directions.
struct TComposeCase {
    QStringList Items;
    QString Text;
};

class DelimitedListCompose : public testing::TestWithParam<TComposeCase> {};

// Every case here must round-trip exactly. Inputs that parse but do not compose back to the same
// text, such as leading blanks or an unclosed quote, are in the parse-only suite below.
TEST_P(DelimitedListCompose, WritesAndReadsBackTheSameItems) {
    const TComposeCase &c = GetParam();
    EXPECT_EQ(TDelimitedList::Compose(c.Items), c.Text);
    EXPECT_EQ(TDelimitedList::Parse(c.Text), c.Items);
}

// These cases show when Compose quotes an item. An empty item on its own becomes "" so that it is
// not read as no items, while an empty item between others stays bare, as in A,,B. Blanks, tabs,
// commas and quotes force quoting, and an inner quote is doubled, so say "hi" becomes "say
// ""hi""". The last case shows that semicolons, equals signs and bars, which the field-map text
// uses, are left unquoted.
INSTANTIATE_TEST_SUITE_P(Cases, DelimitedListCompose,
                         testing::Values(TComposeCase{{}, QString()},
                                         TComposeCase{{QString()}, QStringLiteral("\"\"")},
                                         TComposeCase{{"A", "B"}, QStringLiteral("A,B")},
                                         TComposeCase{{"MY TABLE", "B"}, QStringLiteral("\"MY TABLE\",B")},
                                         TComposeCase{{"a,b", "c"}, QStringLiteral("\"a,b\",c")},
                                         TComposeCase{{"say \"hi\""}, QStringLiteral("\"say \"\"hi\"\"\"")},
                                         TComposeCase{{"tab\there"}, QStringLiteral("\"tab\there\"")},
                                         TComposeCase{{"A", QString(), "B"}, QStringLiteral("A,,B")},
                                         TComposeCase{{"T1=-1;id;id;;0|0;note;;;0"},
                                                      QStringLiteral("T1=-1;id;id;;0|0;note;;;0")}));

// Parse-only case: Text need not be anything Compose would write, so these cases cover lenient
// reading.
struct TParseCase {
    QString Text;
    QStringList Items;
};

class DelimitedListParse : public testing::TestWithParam<TParseCase> {};

TEST_P(DelimitedListParse, FollowsTheDelimitedTextRules) {
    EXPECT_EQ(TDelimitedList::Parse(GetParam().Text), GetParam().Items);
}

// "\"a\"b" gives two items, because the closing quote ends the first item and the text after it
// starts a new one even without a comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelimitedListParse,
    testing::Values(TParseCase{QStringLiteral("   A,B"), {"A", "B"}},        // leading blanks skipped
                    TParseCase{QStringLiteral("A B"), {"A", "B"}},           // an unquoted blank separates
                    TParseCase{QStringLiteral("A , B"), {"A", "B"}},         // blanks around "," skipped
                    TParseCase{QStringLiteral("A,"), {"A", QString()}},      // "," at the end adds one
                    TParseCase{QStringLiteral(","), {QString(), QString()}}, // (the first item is empty too)
                    TParseCase{QStringLiteral("\"a\"\"b\",c"), {"a\"b", "c"}},
                    TParseCase{QStringLiteral("\"open"), {"open"}}, // an unclosed quote runs to the end
                    TParseCase{QStringLiteral("\"a\"b"), {"a", "b"}}));

// Each list is written through a fresh ini from the same session file and read back by key. {"MY
// TABLE","OTHER ONE"} composes to text that both starts and ends with a quote, and {QString()}
// composes to a bare pair of quotes. The empty list is included too, and the join in the failure
// message shows which list failed.
TEST(DelimitedListInSessionFile, ListsStartingAndEndingWithQuotedItemsReadBackExactly) {
    TSessionFile file;
    const QList<QStringList> lists = {{"MY TABLE", "OTHER ONE"}, {QString()}, {"'x'"}, {"a,b"}, {}};
    for (const QStringList &items : lists) {
        TMyIniFile ini = file.Ini();
        TDelimitedList::Write(ini, Section, QStringLiteral("SelectedItems"), items);
        EXPECT_EQ(TDelimitedList::Read(ini, Section, QStringLiteral("SelectedItems")), items)
            << items.join('|').toStdString();
    }
}

// True is written as -1, not 1, which matches the -1 and 0 flags in the field-map and
// collection-map texts tested below.
TEST(MapFlag, WritesMinusOneAndZero) {
    EXPECT_EQ(TMapFlag::ToText(true), QStringLiteral("-1"));
    EXPECT_EQ(TMapFlag::ToText(false), QStringLiteral("0"));
}

// Any number other than zero reads as true, so "2" and "0.5" are true and "0.0" is false. The
// words True and False match in any letter case.
TEST(MapFlag, ReadsNumbersAndTrueFalseInAnyCase) {
    const QList<std::pair<QString, bool>> cases = {
        {"-1", true},   {"0", false},     {"1", true},      {"2", true},    {"True", true}, {"TRUE", true},
        {"true", true}, {"False", false}, {"fAlSe", false}, {"0.0", false}, {"0.5", true}};
    for (const auto &[text, value] : cases)
        EXPECT_EQ(TMapFlag::FromText(text), value) << text.toStdString();
}

// An empty string, other words such as yes, and the single letter T all throw EConvertError
// instead of falling back to false. The try block only pins the exact message, and it asserts
// nothing if no exception comes, because the loop above already covers that.
TEST(MapFlag, AnyOtherTextIsAConversionError) {
    for (const QString &text :
         {QString(), QStringLiteral("yes"), QStringLiteral("abc"), QStringLiteral("T")}) {
        EXPECT_THROW(TMapFlag::FromText(text), EConvertError) << text.toStdString();
    }
    try {
        TMapFlag::FromText(QStringLiteral("yes"));
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'yes' is not a valid boolean value"));
    }
}

// Each entry composes to five semicolon-separated parts, beginning with the -1/0 flag and the
// column name and ending with a flag written as 0 for false, and entries are joined with a bar. An
// unselected entry with an empty destination still writes all five parts, which gives 0;note;;;0.
TEST(FieldsMapString, ComposesFivePartsPerColumn) {
    const QList<TFieldsMapEntry> entries = {
        {true, "id", {"id", "", "", false}},
        {false, "note", {"", "", "", false}},
        {true, "amt", {"amount", "", "", false}},
    };
    const QString text = QStringLiteral("-1;id;id;;0|0;note;;;0|-1;amt;amount;;0");
    EXPECT_EQ(TFieldsMapString::Compose(entries), text);
    EXPECT_EQ(TFieldsMapString::Parse(text), entries);
}

// Missing trailing parts read as empty text and false, so "0;c" is an unselected entry with an
// empty destination and "True;b;y;yyyy-mm-dd" keeps its fourth part as the format. An empty string
// gives no entries, not one empty entry.
TEST(FieldsMapString, ShortEntriesReadWithoutFormatOrFlag) {
    const QList<TFieldsMapEntry> entries =
        TFieldsMapString::Parse(QStringLiteral("-1;a;x|True;b;y;yyyy-mm-dd|0;c"));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0], (TFieldsMapEntry{true, "a", {"x", "", "", false}}));
    EXPECT_EQ(entries[1], (TFieldsMapEntry{true, "b", {"y", "yyyy-mm-dd", "", false}}));
    EXPECT_EQ(entries[2], (TFieldsMapEntry{false, "c", {"", "", "", false}}));
    EXPECT_TRUE(TFieldsMapString::Parse(QString()).isEmpty());
}

// Both the leading flag and the fifth part go through the Boolean rules above, so "x" in the first
// place or "maybe" in the last aborts the whole parse instead of skipping that entry.
TEST(FieldsMapString, AFlagThatIsNoBooleanFailsTheRead) {
    EXPECT_THROW(TFieldsMapString::Parse(QStringLiteral("-1;a;a;;0|x;b;b;;0")), EConvertError);
    EXPECT_THROW(TFieldsMapString::Parse(QStringLiteral("-1;a;a;;maybe")), EConvertError);
}

// Parse drops entries whose flag is false, so "0;T2;C2" vanishes, while Compose writes every entry
// it gets and marks unselected ones with 0. The two are therefore not inverses for lists that hold
// unselected items.
TEST(CollectionMapString, KeepsOnlySelectedEntries) {
    const QList<TItemMapItem> items =
        TCollectionMapString::Parse(QStringLiteral("-1;T1;C1|0;T2;C2|True;T3;C3"));
    EXPECT_EQ(items, (QList<TItemMapItem>{{true, "T1", "C1"}, {true, "T3", "C3"}}));
    EXPECT_EQ(TCollectionMapString::Compose({{true, "T1", "C1"}, {false, "T2", "C2"}}),
              QStringLiteral("-1;T1;C1|0;T2;C2"));
}

// A flag word that the Boolean rules reject, such as "on", throws even when the entries before it
// were valid.
TEST(CollectionMapString, AnEmptyValueIsNoItemsAndABadFlagFailsTheRead) {
    EXPECT_TRUE(TCollectionMapString::Parse(QString()).isEmpty());
    EXPECT_THROW(TCollectionMapString::Parse(QStringLiteral("-1;T1;C1|on;T2;C2")), EConvertError);
}

} // namespace
