// Column-to-field and table-to-collection mapping: the map strings, the
// automatic proposals, applying a map to the options and the checks made
// before a conversion runs. Driven with plain data and the in-memory stand-ins
// of the two databases.
#include "support/QStringPrinter.h"

#include "support/MemoryAccess.h"

#include "mapping/UCollectionMapper.h"
#include "mapping/UFieldsMapChecker.h"
#include "mapping/UFieldsMapProposer.h"
#include "mapping/UFieldsMapStringTranslator.h"
#include "mapping/ULoadTypes.h"
#include "mapping/UMongoCollectionItemMapDestColumnOptions.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/UMongoCollectionsContainOptions.h"
#include "options/UTableSourceOptions.h"
#include "platform/UExceptions.h"

#include <gtest/gtest.h>

namespace {

// Column names of the table T the fixture builds, also used as a plain column list.
const QStringList IdNoteAmt{"id", "note", "amt"};

// Destination field of each row, in row order.
QStringList DestNames(const QList<TFieldMapRow> &rows) {
    QStringList names;
    for (const TFieldMapRow &row : rows)
        names.append(row.DestName);
    return names;
}

// Builds rows from (included, destination) pairs and names their sources c1, c2 and on; the number
// is taken before the row is appended, so it starts at 1.
QList<TFieldMapRow> Rows(const QList<std::pair<bool, QString>> &includedAndDest) {
    QList<TFieldMapRow> rows;
    for (const auto &[included, dest] : includedAndDest) {
        TFieldMapRow row;
        row.Included = included;
        row.SourceName = QStringLiteral("c") + QString::number(rows.size() + 1);
        row.DestName = dest;
        rows.append(row);
    }
    return rows;
}

// A source table T with the columns id, note and amt and a collection "c" as target.
class FieldMapping : public ::testing::Test {
protected:
    // Source reads the columns of T from the in-memory database on Refresh; Dest only names its
    // collection and holds no fields yet.
    void SetUp() override {
        Access.Db.Tables.insert(QStringLiteral("T"), memaccess::MakeTable(IdNoteAmt, 2));
        Source = std::make_unique<TTableSourceOptions>();
        Source->SetItemName(QStringLiteral("T"));
        Source->Refresh();
        Dest = std::make_unique<TMongoCollectionDestOptions>();
        Dest->SetCollection(QStringLiteral("c"));
    }

    // Selects columns 0 and 2 and adds two destination fields, which pair with the selected
    // columns in order: id goes to id, amt to amount.
    void MapIdAndAmtToAmount() {
        Source->SelectColumn(0);
        Source->SelectColumn(2);
        Dest->AddDestField({"id", "", "", false});
        Dest->AddDestField({"amount", "", "", false});
    }

    memaccess::TMemoryAccessScope Access;
    std::unique_ptr<TTableSourceOptions> Source;
    std::unique_ptr<TMongoCollectionDestOptions> Dest;
};

TEST_F(FieldMapping, TheTranslatorWritesAnExcludedColumnWithEmptyFieldAndFormat) {
    MapIdAndAmtToAmount();
    // Each entry is include;column;field;format;key, with -1 for true and 0 for false, and entries
    // are joined by |. note is not selected, so its entry has 0 and an empty field and format.
    EXPECT_EQ(TFieldsMapStringTranslator::ToMapString(*Source, *Dest),
              QStringLiteral("-1;id;id;;0|0;note;;;0|-1;amt;amount;;0"));
}

TEST_F(FieldMapping, TheTranslatorTakesAnEmptySelectionAsEveryColumn) {
    for (const char *field : {"a", "b", "c"})
        Dest->AddDestField({field, "", "", false});
    // With no column selected, every column counts as included and takes the destination fields in
    // order.
    EXPECT_EQ(TFieldsMapStringTranslator::ToMapString(*Source, *Dest),
              QStringLiteral("-1;id;a;;0|-1;note;b;;0|-1;amt;c;;0"));
    // DefaultMapString maps each included column to its own name; selecting amt alone excludes the
    // other two.
    EXPECT_EQ(TFieldsMapStringTranslator::DefaultMapString(*Source),
              QStringLiteral("-1;id;id;;0|-1;note;note;;0|-1;amt;amt;;0"));
    Source->SelectColumn(2);
    EXPECT_EQ(TFieldsMapStringTranslator::DefaultMapString(*Source),
              QStringLiteral("0;id;;;0|0;note;;;0|-1;amt;amt;;0"));
}

TEST_F(FieldMapping, ThreePartEntriesLoadByPositionWithoutFormatsOrFlags) {
    Source->SelectColumn(1);
    Dest->AddDestField({"old", "fmt", "", true});
    // The recorded column names are not used for matching: entry 3 maps column 3.
    TFieldsMapStringTranslator::FromMapString(QStringLiteral("-1;id;x|0;note;|-1;renamed;amount"), *Source,
                                              *Dest);
    // Loading replaces the earlier selection of column 1 and the field old; selected columns are
    // held as index strings.
    EXPECT_EQ(Source->SelectedColumns(), (QStringList{"0", "2"}));
    EXPECT_EQ(Dest->DestFields(), (QStringList{"x", "amount"}));
    // A three-part entry carries no format or key flag, so the earlier format and flag are
    // cleared.
    EXPECT_TRUE(Dest->Formats().isEmpty());
    EXPECT_TRUE(Dest->FlaggedFields().isEmpty());
    EXPECT_EQ(TFieldsMapStringTranslator::ToMapString(*Source, *Dest),
              QStringLiteral("-1;id;x;;0|0;note;;;0|-1;amt;amount;;0"));
}

TEST_F(FieldMapping, AMapEntryWhoseFlagIsNoBooleanFailsTheLoad) {
    // The include flag must read as a boolean; yes is refused with EConvertError.
    EXPECT_THROW(TFieldsMapStringTranslator::FromMapString(QStringLiteral("yes;id;id"), *Source, *Dest),
                 EConvertError);
}

TEST(FieldsMapProposal, ProposesByNameThenByPosition) {
    struct Case {
        const char *What;
        QStringList Columns;
        QStringList Existing;
        QStringList Expected;
    };
    // Names match exactly against fields other than _id. When column and field counts are equal,
    // an unmatched column takes the field at its position, so {b, q} against {a, b} maps b by name
    // and q by position to b as well. When the counts differ, unmatched columns stay empty. A
    // collection holding only _id counts as new, and new collections take the trimmed column
    // names.
    const QList<Case> cases{
        {"new collection takes trimmed names", {" id ", "name"}, {}, {"id", "name"}},
        {"unknown name stays empty", {"a", "b", "c"}, {"_id", "a", "b"}, {"a", "b", ""}},
        {"same count, other names: by position", {"x", "y"}, {"_id", "a", "b"}, {"a", "b"}},
        {"same count, one name known", {"b", "q"}, {"a", "b"}, {"b", "b"}},
        {"names compared with letter case", {"A", "b", "c"}, {"a", "b"}, {"", "b", ""}},
        {"only _id counts as no field", {"id"}, {"_id"}, {"id"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        const QList<TFieldMapRow> rows = TFieldsMapProposer::Propose(c.Columns, c.Existing);
        EXPECT_EQ(DestNames(rows), c.Expected);
        // Every proposed row is included, with NullIf NULL and no format.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_TRUE(rows.at(i).Included);
            EXPECT_EQ(rows.at(i).SourceName, c.Columns.at(i));
            EXPECT_EQ(rows.at(i).NullIf, QStringLiteral("NULL"));
            EXPECT_TRUE(rows.at(i).Format.isEmpty());
        }
    }
}

TEST(FieldsMapProposal, AFieldMissingFromTheCollectionIsReportedByTheCheck) {
    const QList<TFieldMapRow> rows = TFieldsMapProposer::Propose({"a", "b", "c"}, {"_id", "a", "b"});
    // Field c is missing from the collection, so its row is left empty and the check stops there.
    EXPECT_EQ(TFieldsMapChecker::CheckRows(rows), TMapCheckResult::Fail("please config field #3", 2));
}

TEST(FieldsMapProposal, IdIsNeverOfferedButMayBeTyped) {
    EXPECT_EQ(TFieldsMapProposer::DestChoices({"_id", "a", "b"}), (QStringList{"a", "b"}));
    // _id is left out of the choices, yet passes the check when typed.
    EXPECT_TRUE(TFieldsMapChecker::CheckRows(Rows({{true, "_id"}, {true, "a"}})).Passed());
}

TEST(FieldsMapRows, StoredMapFillsTheRowsByPosition) {
    // Entry i fills row i, and the column names come from the list, not the map, so q lands on
    // amt. A column with no entry stays excluded and empty, and a key flag of -1 sets Key.
    const QList<TFieldMapRow> rows = TFieldsMapProposer::RowsFromMapString(
        QStringLiteral("-1;id;x|0;zz;;;0|-1;q;amount;f;-1"), IdNoteAmt + QStringList{"extra"});
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(DestNames(rows), (QStringList{"x", "", "amount", ""}));
    EXPECT_EQ(rows.at(0).SourceName, QStringLiteral("id"));
    EXPECT_EQ(rows.at(2).SourceName, QStringLiteral("amt"));
    EXPECT_EQ((QList<bool>{rows[0].Included, rows[1].Included, rows[2].Included, rows[3].Included}),
              (QList<bool>{true, false, true, false}));
    EXPECT_EQ(rows.at(2).Format, QStringLiteral("f"));
    EXPECT_TRUE(rows.at(2).Key);
    EXPECT_FALSE(rows.at(0).Key);
}

TEST(FieldsMapRows, TheWindowWritesAllFiveParts) {
    QList<TFieldMapRow> rows = TFieldsMapProposer::Propose(IdNoteAmt, {});
    rows[1].Included = false;
    rows[1].DestName.clear();
    rows[2].DestName = QStringLiteral("amount");
    // MapString always writes all five parts, and reading it back against the same columns gives
    // equal rows.
    EXPECT_EQ(TFieldsMapProposer::MapString(rows), QStringLiteral("-1;id;id;;0|0;note;;;0|-1;amt;amount;;0"));
    EXPECT_EQ(TFieldsMapProposer::RowsFromMapString(TFieldsMapProposer::MapString(rows), IdNoteAmt), rows);
}

TEST_F(FieldMapping, OkStoresTheIncludedRowsInRowOrder) {
    MapIdAndAmtToAmount();
    QList<TFieldMapRow> rows = TFieldsMapProposer::Propose(IdNoteAmt, {});
    rows[0].Included = false;
    rows[2].DestName = QStringLiteral("total");

    // With false, Dest keeps the fields set before.
    TFieldsMapProposer::ApplyRows(rows, false, *Source, *Dest);
    EXPECT_EQ(Dest->DestFields(), (QStringList{"id", "amount"}));

    // With true, only included rows are stored, in row order, each field with a NullIf of
    // field=NULL.
    TFieldsMapProposer::ApplyRows(rows, true, *Source, *Dest);
    EXPECT_EQ(Source->SelectedColumns(), (QStringList{"1", "2"}));
    EXPECT_EQ(Dest->DestFields(), (QStringList{"note", "total"}));
    EXPECT_EQ(Dest->NullIfs(), (QStringList{"note=NULL", "total=NULL"}));
}

TEST_F(FieldMapping, TheSingleCollectionGridShowsTheOptionsOrTheProposal) {
    Access.Mongo.Fields.insert(QStringLiteral("c"), {"_id", "id", "amt"});
    Dest->Refresh();
    // While the options hold no mapping, the rows are proposed from the collection's fields: id
    // and amt match by name, and note stays empty since the counts are 3 against 2.
    EXPECT_EQ(DestNames(TFieldsMapProposer::RowsFor(*Source, *Dest)), (QStringList{"id", "", "amt"}));

    MapIdAndAmtToAmount();
    const QList<TFieldMapRow> rows = TFieldsMapProposer::RowsFor(*Source, *Dest);
    // Once the options hold a mapping, the rows show it instead: note is excluded and amt maps to
    // amount.
    EXPECT_EQ(DestNames(rows), (QStringList{"id", "", "amount"}));
    EXPECT_FALSE(rows.at(1).Included);
}

TEST(FieldsMapCheck, RowsAreRefusedWithTheirMessageAndRow) {
    struct Case {
        const char *What;
        QList<TFieldMapRow> Rows;
        TMapCheckResult Expected;
    };
    // Result rows count from 0, message numbers from 1. Only included rows are checked, and
    // duplicates are compared with letter case. A field of blanks counts as none. | and ; are
    // refused, as they separate the stored map. An empty list fails like one with nothing
    // included.
    const QList<Case> cases{
        {"nothing included", Rows({{false, "a"}, {false, "b"}}),
         TMapCheckResult::Fail("please select table fields.", 0)},
        {"no rows", {}, TMapCheckResult::Fail("please select table fields.", 0)},
        {"included without field", Rows({{true, "a"}, {true, ""}}),
         TMapCheckResult::Fail("please config field #2", 1)},
        {"blank field", Rows({{true, "  "}}), TMapCheckResult::Fail("please config field #1", 0)},
        {"same field twice", Rows({{true, "a"}, {false, "x"}, {true, "a"}}),
         TMapCheckResult::Fail("field #3 should not same as field #1 please change it.", 2)},
        {"field the stored map could not read back", Rows({{true, "a"}, {true, "b;c"}}),
         TMapCheckResult::Fail("field #2 should not contain | or ; please change it.", 1)},
        {"field holding the entry separator", Rows({{true, "a|b"}}),
         TMapCheckResult::Fail("field #1 should not contain | or ; please change it.", 0)},
        {"excluded rows are not checked", Rows({{true, "a"}, {false, ""}, {false, "a"}}),
         TMapCheckResult::Pass()},
        {"letter case makes another field", Rows({{true, "Name"}, {true, "name"}}), TMapCheckResult::Pass()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(TFieldsMapChecker::CheckRows(c.Rows), c.Expected);
    }
}

TEST(FieldsMapCheck, SourceColumnsHoldingASeparatorOfTheStoredFormsAreRefused) {
    // Source names may not hold | ; = or , either; = also separates a table from its map in the
    // stored fields maps.
    for (const char *name : {"A|B", "A;B", "A=B", "A,B"}) {
        QList<TFieldMapRow> rows = Rows({{true, "a"}, {true, "b"}});
        rows[1].SourceName = QString::fromUtf8(name);
        EXPECT_EQ(TFieldsMapChecker::CheckRows(rows),
                  TMapCheckResult::Fail(
                      QStringLiteral("column #2 %1 should not contain | ; = or , please change it.")
                          .arg(QString::fromUtf8(name)),
                      1))
            << name;
    }
}

TEST(FieldsMapCheck, DestinationFieldsOfASessionFileAreNamedOnceEach) {
    // A duplicate is reported at its second place, naming the first. Empty names are skipped, so
    // two empties pass, and letter case makes names differ.
    EXPECT_EQ(TFieldsMapChecker::CheckDestFields({"x", "x", "x"}),
              TMapCheckResult::Fail("field #2 x should not same as field #1 please change it.", 1));
    EXPECT_EQ(TFieldsMapChecker::CheckDestFields({"a", "b|c"}),
              TMapCheckResult::Fail("field #2 should not contain | or ; please change it.", 1));
    EXPECT_TRUE(TFieldsMapChecker::CheckDestFields({"a", "", "A", ""}).Passed());
    EXPECT_TRUE(TFieldsMapChecker::CheckDestFields({}).Passed());
}

TEST(FieldsMapCheck, ASingleCollectionNeedsAName) {
    // A blank name counts as none; this failure names no row.
    EXPECT_EQ(TFieldsMapChecker::CheckCollectionName(""), TMapCheckResult::Fail("Input collection name"));
    EXPECT_EQ(TFieldsMapChecker::CheckCollectionName("  "), TMapCheckResult::Fail("Input collection name"));
    EXPECT_TRUE(TFieldsMapChecker::CheckCollectionName("c").Passed());
}

TEST(CollectionMapping, ChoicesAndProposalForANewSession) {
    const QStringList existing{"orders", "Items"};
    EXPECT_EQ(TCollectionMapper::CollectionChoices(existing),
              (QStringList{"orders", "Items", "To Be Created"}));
    // Choices are the existing collections in the given order plus To Be Created. A table matches
    // by its name after any schema prefix, ignoring letter case: S.ORDERS gives orders, ITEMS
    // gives Items, S.NEWONE none.
    EXPECT_EQ(TCollectionMapper::Propose({"S.ORDERS", "ITEMS", "S.NEWONE"}, existing),
              (QList<TItemMapItem>{{true, "S.ORDERS", "orders"},
                                   {true, "ITEMS", "Items"},
                                   {true, "S.NEWONE", "To Be Created"}}));
}

TEST(CollectionMapping, AStoredMapRestoresFlagsAndCollections) {
    const QList<TItemMapItem> stored{
        {true, "T1", "To Be Created"}, {true, "T2", "c2"}, {true, "T4", "To Be Created"}};
    // Stored rows keep their flag and collection, but a stored To Be Created turns into a
    // collection that now exists: T1 gets t1, while T4 has no t4 and stays. T3 was not stored, so
    // it comes back excluded with t3 proposed.
    EXPECT_EQ(
        TCollectionMapper::Restore({"T1", "T2", "T3", "T4"}, stored, {"t1", "t3"}),
        (QList<TItemMapItem>{
            {true, "T1", "t1"}, {true, "T2", "c2"}, {false, "T3", "t3"}, {true, "T4", "To Be Created"}}));
}

TEST(CollectionMapping, NewCollectionsGetEveryColumnUnderItsOwnName) {
    TMongoCollectionItemMapDestColumnOptions maps;
    maps.SetFieldsMap("T3", "-1;a;kept;;0");
    const QList<TItemMapItem> rows{{true, "T1", "To Be Created"},
                                   {true, "T2", "t2"},
                                   {true, "T3", "To Be Created"},
                                   {false, "T4", "To Be Created"}};
    // Only included rows bound for To Be Created with no stored map get a new map, built from the
    // callback's columns, each mapped to its trimmed name (" b" to b). T3 keeps its stored map, T2
    // goes to an existing collection and T4 is excluded. The new map is appended after the stored
    // one.
    TCollectionMapper::MakeDefaultFieldsMaps(
        rows,
        [](const QString &table) {
            return QStringList{table + "_a", " b"};
        },
        maps);
    EXPECT_EQ(maps.FieldsMaps(), (QStringList{"T3=-1;a;kept;;0", "T1=-1;T1_a;T1_a;;0|-1; b;b;;0"}));
    EXPECT_TRUE(TFieldsMapChecker::CheckCollectionMaps(rows, {"t2"}, maps).Passed());
}

TEST(CollectionMapping, StoredMapsAreFoundByTheExactTableName) {
    TMongoCollectionItemMapDestColumnOptions maps;
    // Maps are found by exact table name, and a name with no map gives an empty string.
    maps.SetFieldsMap("orders", "-1;a;lower");
    maps.SetFieldsMap("ORDERS", "-1;a;upper");
    EXPECT_EQ(maps.FieldsMap("orders"), "-1;a;lower");
    EXPECT_EQ(maps.FieldsMap("ORDERS"), "-1;a;upper");
    EXPECT_EQ(maps.FieldsMap("Orders"), QString());
}

TEST(CollectionMapping, TheGridIsRefusedWithTheirMessageAndRow) {
    TMongoCollectionItemMapDestColumnOptions maps;
    maps.SetFieldsMap("T2", "-1;a;a|-1;b;");
    struct Case {
        const char *What;
        QList<TItemMapItem> Rows;
        TMapCheckResult Expected;
    };
    // Each included row needs a collection, and one not among the existing collections, To Be
    // Created or typed, needs a stored fields map. A stored map is checked even for an existing
    // collection: T2's second entry is included but has no field. T1 passes against t1, so
    // existence is compared without letter case here. Table and collection names may not hold | ;
    // = or ,.
    const QList<Case> cases{
        {"nothing included", {{false, "T1", "t1"}}, TMapCheckResult::Fail("please select collections", 0)},
        {"included without collection",
         {{false, "T0", ""}, {true, "T1", "t1"}, {true, "T3", " "}},
         TMapCheckResult::Fail("please config dest collection #3", 2)},
        {"new collection without map",
         {{true, "T1", "t1"}, {true, "T4", "To Be Created"}},
         TMapCheckResult::Fail("please config collection #2 T4 fields", 1)},
        {"typed new collection without map",
         {{true, "T4", "fresh"}},
         TMapCheckResult::Fail("please config collection #1 T4 fields", 0)},
        {"map entry without field",
         {{true, "T1", "t1"}, {true, "T2", "t1"}},
         TMapCheckResult::Fail("please config collection #2 T2 field #2 b", 1)},
        {"existing collection needs no map", {{true, "T1", "T1"}}, TMapCheckResult::Pass()},
        {"table holding the part separator",
         {{true, "T1", "t1"}, {true, "A;B", "t1"}},
         TMapCheckResult::Fail("table #2 A;B should not contain | ; = or , please change it.", 1)},
        {"table holding the entry separator",
         {{true, "P|Q", "t1"}},
         TMapCheckResult::Fail("table #1 P|Q should not contain | ; = or , please change it.", 0)},
        {"collection holding the pair separator",
         {{true, "T1", "c=d"}},
         TMapCheckResult::Fail("collection #1 c=d should not contain | ; = or , please change it.", 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(TFieldsMapChecker::CheckCollectionMaps(c.Rows, {"t1"}, maps), c.Expected);
    }
}

TEST(LoadTypes, ANewSessionProposesReplaceForManyCollectionsAndAppendForOne) {
    TMongoCollectionsContainOptions container;
    TMongoCollectionDestOptions dest;
    // A fresh session proposes Replace when many collections are loaded and Append for a single
    // one, while a stored Append is kept; each choice list starts with the kind it proposes.
    EXPECT_EQ(TLoadTypes::Proposed(container.LoadType(), true), QStringLiteral("Replace"));
    EXPECT_EQ(TLoadTypes::Proposed(dest.LoadType(), false), QStringLiteral("Append"));
    EXPECT_EQ(TLoadTypes::Proposed(QStringLiteral("Append"), true), QStringLiteral("Append"));
    EXPECT_EQ(TLoadTypes::SingleCollectionChoices(), (QStringList{"Append", "Replace"}));
    EXPECT_EQ(TLoadTypes::CollectionSetChoices(), (QStringList{"Replace", "Append"}));
}

} // namespace
