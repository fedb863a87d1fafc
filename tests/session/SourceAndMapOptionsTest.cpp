// What the options hand the conversion: the prepared source, the items of
// sessions over many tables, the field maps and the texts for the log.
#include "support/OptionsTestSupport.h"

#include "log/ULog.h"
#include "mapping/UMongoCollectionItemMapDestColumnOptions.h"
#include "options/U1ItemDestSetOptions.h"
#include "options/U1ItemSourceSetOptions.h"
#include "options/UConvertTypeOptions.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/UMongoCollectionsContainOptions.h"
#include "options/UNItemDestSetOptions.h"
#include "options/UNItemSourceSetOptions.h"
#include "options/UNTo1ItemMapOptions.h"
#include "options/UNToNItemMapOptions.h"
#include "options/UQuerySourceOptions.h"
#include "options/USchemaChoiceOptions.h"
#include "options/UTableSourceOptions.h"
#include "platform/UExceptions.h"

#include <gtest/gtest.h>

using namespace optionstest;

namespace {

// Twelve rows are two more than the sample limit checked below.
class SourceOptions : public testing::Test {
protected:
    SourceOptions() {
        Db.Source.Columns = {"ID", "NAME", "AMT"};
        for (int i = 0; i < 12; ++i)
            Db.Source.Rows.append({QString::number(i), QStringLiteral("n"), QStringLiteral("1.5")});
    }
    // The options are never handed Db, yet the tests read their calls back from it, so it has to
    // stay alive while they run.
    TMemoryDatabases Db;
    TSessionFile File;
};

// Twelve rows are available, but only ten are kept as samples. The columns are all kept, and the
// query quotes both the schema and the table.
TEST_F(SourceOptions, RefreshKeepsTheColumnsAndAtMostTenSampleRows) {
    TTableSourceOptions source;
    source.SetSchema(QStringLiteral("SALES"));
    source.SetItemName(QStringLiteral("ORDERS"));
    source.Refresh();
    EXPECT_EQ(source.OriginColumns(), Db.Source.Columns);
    EXPECT_EQ(source.SampleRows().size(), 10);
    EXPECT_EQ(Db.Source.LastSetup.Sql, QStringLiteral("select * from \"SALES\".\"ORDERS\""));
    EXPECT_EQ(Db.Source.LastSetup.ItemType, QStringLiteral("Table"));
}

// Stored positions count from 1. In "1|3|4" the positions 3 and 4 pass the last of the three
// columns, so the whole selection falls back to all columns and the query lists them explicitly.
TEST_F(SourceOptions, ASavedSelectionBeyondTheColumnsFoundIsDroppedForAllColumns) {
    File.SetText(
        QStringLiteral("[Convert]\nSourceSchema=SALES\nSourceTable=ORDERS\nColumns=1|3|4\nMapColumns=1\n"));
    TTableSourceOptions source;
    source.LoadFromFile(File.Name(), Section);
    source.PrepareConvert();
    EXPECT_EQ(source.SelectedColumns(), (QStringList{"0", "1", "2"}));
    EXPECT_EQ(Db.Source.LastSetup.Sql,
              QStringLiteral("select \"ID\",\"NAME\",\"AMT\" from \"SALES\".\"ORDERS\""));

    // An empty schema drops the prefix. "3|1" keeps its order, so 3 gives AMT and 1 gives ID.
    File.SetText(QStringLiteral("[Convert]\nSourceSchema=\nSourceTable=ORDERS\nColumns=3|1\n"));
    source.LoadFromFile(File.Name(), Section);
    source.PrepareConvert();
    EXPECT_EQ(source.SelectedColumnNames(), (QStringList{"AMT", "ID"}));
    // The column list handed to the database follows the same selection order.
    EXPECT_EQ(Db.Source.LastStructColumns, (QStringList{"AMT", "ID"}));
    EXPECT_EQ(Db.Source.LastSetup.Sql, QStringLiteral("select \"AMT\",\"ID\" from \"ORDERS\""));
}

// Position 0 comes before the first column, so "2|0" is not used and all columns are converted.
TEST_F(SourceOptions, ADamagedColumnsValueConvertsAllColumns) {
    File.SetText(QStringLiteral("[Convert]\nSourceTable=ORDERS\nColumns=2|0\n"));
    TTableSourceOptions source;
    source.LoadFromFile(File.Name(), Section);
    source.PrepareConvert();
    EXPECT_EQ(source.SelectedColumnNames(), (QStringList{"ID", "NAME", "AMT"}));
}

// Only table sources can be configured, and a query source raises EInvalidCast. The table receives
// the chosen schema and the selected item at the given index.
TEST_F(SourceOptions, ASchemaChoiceConfiguresOnlyTableSources) {
    TSchemaChoiceOptions choice;
    choice.ItemsOptions().SetSelectedItems({"ORDERS"});
    TQuerySourceOptions query;
    EXPECT_THROW(choice.ConfigSourceOptions(query, 0), EInvalidCast);
    TTableSourceOptions table;
    choice.SchemaOptions().SetSourceSchema(QStringLiteral("HR"));
    choice.ConfigSourceOptions(table, 0);
    EXPECT_EQ(table.DisplayName(), QStringLiteral("DB: SAMPLE, Table: HR.ORDERS"));
}

// Column picks are ignored for queries. The text is trimmed, and its trailing ";;" shrinks to one
// ";", so "  select * from t;; " becomes "select * from t;". The item is always named "Data".
TEST_F(SourceOptions, AQueryAlwaysConvertsAllItsColumns) {
    TQuerySourceOptions query;
    query.QueryOptions().SetSql(QStringLiteral("  select * from t;; "));
    query.SelectColumn(0);
    query.SelectColumn(2);
    query.PrepareConvert();
    EXPECT_EQ(query.SelectedColumnCount(), 3);
    EXPECT_EQ(Db.Source.LastSetup.ItemType, QStringLiteral("Query"));
    EXPECT_EQ(Db.Source.LastSetup.Sql, QStringLiteral("select * from t;"));
    EXPECT_EQ(query.ItemName(), QStringLiteral("Data"));
}

// Query text of up to 84 characters is shown whole. Text of 85 characters is cut to 80 characters
// followed by " ...". Table names are trimmed, and an empty schema drops the "SALES." part.
TEST_F(SourceOptions, DisplayNames) {
    TQuerySourceOptions query;
    query.QueryOptions().SetSql(QString(84, QLatin1Char('q')));
    EXPECT_EQ(query.DisplayName(), QString(84, QLatin1Char('q')));
    query.QueryOptions().SetSql(QString(85, QLatin1Char('q')));
    EXPECT_EQ(query.DisplayName(), QString(80, QLatin1Char('q')) + QStringLiteral(" ..."));

    TTableSourceOptions table;
    table.SetSchema(QStringLiteral(" SALES "));
    table.SetItemName(QStringLiteral("ORDERS "));
    EXPECT_EQ(table.DisplayName(), QStringLiteral("DB: SAMPLE, Table: SALES.ORDERS"));
    EXPECT_EQ(table.ItemName(), QStringLiteral("ORDERS"));
    table.SetSchema(QString());
    EXPECT_EQ(table.DisplayName(), QStringLiteral("DB: SAMPLE, Table: ORDERS"));

    TMongoCollectionDestOptions dest;
    dest.SetCollection(QStringLiteral("orders"));
    EXPECT_EQ(dest.DisplayName(), QStringLiteral("Collection: orders"));
}

TEST_F(SourceOptions, DescriptionsForTheLog) {
    // The store type stays empty for this kind.
    EXPECT_EQ(
        TConvertTypeOptions(QStringLiteral("TableToMongoCollection")).GetDescription(),
        QStringLiteral("ConvertType: TableToMongoCollection, SourceType: Table, DestType: MongoCollection, "
                       "SourceStoreType: "));
    EXPECT_EQ(TMongoCollectionDestOptions().GetDescription(),
              QStringLiteral("DataConvertModel class TMongoCollectionDestOptions"));

    // The field types and database types are filled in so they appear, one per CRLF line, in the
    // table description.
    Db.Source.FieldTypes = {"ftInteger", "ftString"};
    Db.Source.DBTypes = {"integer", "varchar(20)"};
    TTableSourceOptions table;
    const QString text = table.GetDescription();
    EXPECT_TRUE(text.startsWith(QStringLiteral("DataConvertModel class TTableSourceOptions\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("ftInteger\r\nftString\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Source Field DB Type:\r\ninteger\r\nvarchar(20)\r\n")));
    const QString queryText = TQuerySourceOptions().GetDescription();
    EXPECT_TRUE(queryText.startsWith(QStringLiteral("DataConvertModel class TQuerySourceOptions\r\n")));
    // The query description has no section for database types.
    EXPECT_FALSE(queryText.contains(QStringLiteral("Source Field DB Type:")));
}

// The kind name is split at "To". "Set" on the source and destination sides selects many-to-one or
// many-to-many. A name without "To" gives empty parts and counts as one-to-one.
TEST(ConvertTypeOptions, SplitsTheKindName) {
    struct TCase {
        QString Name, Source, Dest;
        bool OneToOne, ManyToOne, ManyToMany;
    };
    const QList<TCase> cases = {
        {"TableToMongoCollection", "Table", "MongoCollection", true, false, false},
        {"QueryToMongoCollection", "Query", "MongoCollection", true, false, false},
        {"TableSetToMongoCollection", "TableSet", "MongoCollection", false, true, false},
        {"TableSetToMongoCollectionSet", "TableSet", "MongoCollectionSet", false, false, true},
        {"Nothing", "", "", true, false, false},
    };
    for (const TCase &c : cases) {
        const TConvertTypeOptions options(c.Name);
        EXPECT_EQ(options.SourceType(), c.Source);
        EXPECT_EQ(options.DestType(), c.Dest);
        EXPECT_EQ(options.Is1To1(), c.OneToOne);
        EXPECT_EQ(options.IsNTo1(), c.ManyToOne);
        EXPECT_EQ(options.IsNToN(), c.ManyToMany);
    }
    // A kind set after default construction is parsed just the same, and Clone carries the parsed
    // parts over.
    TConvertTypeOptions partial;
    partial.SetConvertType(QStringLiteral("TableSetToMongoCollection"));
    const auto clone = partial.Clone();
    EXPECT_EQ(clone->SourceType(), QStringLiteral("TableSet"));
    EXPECT_EQ(clone->DestType(), QStringLiteral("MongoCollection"));
    // Dropping "Set" gives the item type. Any kind other than the two sets shown is worded
    // "files".
    EXPECT_EQ(TConvertTypeOptions::ItemTypeOf(QStringLiteral("MongoCollectionSet")),
              QStringLiteral("MongoCollection"));
    EXPECT_EQ(TConvertTypeOptions::PluralWordOf(QStringLiteral("TableSet")), QStringLiteral("tables"));
    EXPECT_EQ(TConvertTypeOptions::PluralWordOf(QStringLiteral("MongoCollectionSet")),
              QStringLiteral("collections"));
    EXPECT_EQ(TConvertTypeOptions::PluralWordOf(QStringLiteral("Txt")), QStringLiteral("files"));
}

// Members initialize in the order they are declared. Factory and Kind therefore come before the
// sets and the map that receive them.
class ManyItems : public testing::Test {
protected:
    ManyItems()
        : Kind(QStringLiteral("TableSetToMongoCollectionSet")),
          SourceSet(QStringLiteral("Table"), QStringLiteral("SetTypeNToN"), Factory),
          DestSet(QStringLiteral("MongoCollection"), Factory), Map(Kind, Factory) {
        Db.Source.Columns = {"ID", "NAME"};
        Db.Dest.Collections = {"Orders"};
        Map.SetSourceSet(&SourceSet);
        Map.SetDestSet(&DestSet);
    }
    // The dynamic_cast on a reference throws if the map holds some other column option type.
    TMongoCollectionItemMapDestColumnOptions &DestColumns() {
        return dynamic_cast<TMongoCollectionItemMapDestColumnOptions &>(Map.DestColumnOptions());
    }
    TMongoCollectionDestOptions &Dest() {
        return dynamic_cast<TMongoCollectionDestOptions &>(DestSet.DestOptions());
    }
    // Both sets are loaded before the map, which holds pointers to them.
    void Load(const QString &text) {
        File.SetText(text);
        SourceSet.LoadFromFile(File.Name(), Section);
        DestSet.LoadFromFile(File.Name(), Section);
        Map.LoadFromFile(File.Name(), Section);
    }

    TMemoryDatabases Db;
    TProductOptionsFactory Factory;
    TSessionFile File;
    TConvertTypeOptions Kind;
    TNItemSourceSetOptions SourceSet;
    TNItemDestSetOptions DestSet;
    TNToNItemMapOptions Map;
};

// Map entries read as "flag;table;collection" separated by "|". Only entries flagged -1 are kept,
// so T2, flagged 0, is dropped even though it is a selected table.
TEST_F(ManyItems, CollectionMapsKeepTheSelectedTablesOnly) {
    Load(QStringLiteral(
        "[Convert]\nSelectedItems=T1,T2\nLoadType=Replace\nCollectionMaps=-1;T1;C1|0;T2;C2\n"));
    EXPECT_EQ(Map.ItemCount(), 1);
    EXPECT_EQ(Map.Items(), (QList<TItemMapItem>{{true, "T1", "C1"}}));
}

// An empty CollectionMaps value gives no items at all.
TEST_F(ManyItems, AnEmptyCollectionMapLoadsAsNoItems) {
    File.SetText(QStringLiteral("[Convert]\nSelectedItems=T1\nCollectionMaps=\n"));
    Map.LoadFromFile(File.Name(), Section);
    EXPECT_EQ(Map.ItemCount(), 0);
}

// A destination named "to be created", in any letter case, takes the table's name. For the
// collection, "/" and "\" become "_", so "a/b\c" turns into "a_b_c".
TEST_F(ManyItems, AnItemToBeCreatedConvertsIntoACollectionNamedAfterItsTable) {
    Load(QStringLiteral("[Convert]\nSelectedItems=ORDERS,a/b\\c\nLoadType=Replace\n"
                        "CollectionMaps=-1;ORDERS;to be created|-1;a/b\\c;To Be Created\n"));
    Map.PrepareItem(0);
    EXPECT_EQ(Map.Items()[0].DestName, QStringLiteral("ORDERS"));
    EXPECT_EQ(Dest().Collection(), QStringLiteral("ORDERS"));
    EXPECT_EQ(Dest().LoadType(), QStringLiteral("Replace"));
    EXPECT_TRUE(Dest().Prepared());
    // The existing collection "Orders" matches "ORDERS", so no new collection is made.
    EXPECT_FALSE(DestColumns().IsNewCollection()); // "Orders" exists, compared without regard to case
    EXPECT_EQ(Dest().DestFields(), (QStringList{"ID", "NAME"}));

    Map.PrepareItem(1);
    EXPECT_EQ(Map.Items()[1].DestName, QStringLiteral("a/b\\c"));
    EXPECT_EQ(Dest().Collection(), QStringLiteral("a_b_c"));
    EXPECT_TRUE(DestColumns().IsNewCollection());
    // A new collection gets a generated map with one entry per source column, each mapped to its
    // own name.
    EXPECT_EQ(DestColumns().FieldsMap(QStringLiteral("a/b\\c")),
              QStringLiteral("-1;ID;ID;;0|-1;NAME;NAME;;0"));
    EXPECT_EQ(SourceSet.SourceOptions().ItemName(), QStringLiteral("a/b\\c"));
}

// Field map entries apply by position, not by source name. The entries map A to "a", drop B
// because its flag is 0, and send the third column to "c" with "fmt" and the flag -1, even though
// that entry names X.
TEST_F(ManyItems, AStoredFieldMapAppliesEntryByPosition) {
    Db.Source.Columns = {"A", "B", "C"};
    Load(QStringLiteral("[Convert]\nSelectedItems=Orders\nCollectionMaps=-1;Orders;Orders\n"
                        "FieldsMaps=\"Orders=-1;A;a;;0|0;B;;;0|-1;X;c;fmt;-1\"\n"));
    Map.PrepareItem(0);
    EXPECT_EQ(SourceSet.SourceOptions().SelectedColumns(), (QStringList{"0", "2"}));
    EXPECT_EQ(Dest().DestFields(), (QStringList{"a", "c"}));
    EXPECT_EQ(Dest().DestFieldFormat(1), QStringLiteral("fmt"));
    EXPECT_TRUE(Dest().DestFieldFlag(1));
}

// Index 1 among the selected items is C, which sits at position 2 of the full list. There is no
// selected index 2, so that call raises EError with the message shown.
TEST_F(ManyItems, GetOriginIndexCountsSelectedItemsOnly) {
    Map.Items() = {{false, "A", "a"}, {true, "B", "b"}, {true, "C", "c"}};
    EXPECT_EQ(Map.ItemCount(), 2);
    EXPECT_EQ(Map.GetOriginIndex(1), 2);
    try {
        Map.GetOriginIndex(2);
        FAIL() << "no error";
    } catch (const EError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TNToNItemMapOptions.GetOriginIndex(2)"));
    }
}

// "Columns" is read only when "MapColumns=1" is also present. The stored 2 counts from 1, so it
// becomes index "1".
TEST_F(ManyItems, TemplateColumnKeysAreReadOnlyWhenTheFileHasThem) {
    Load(QStringLiteral("[Convert]\nSelectedItems=T1\nColumns=2\nCollectionMaps=-1;T1;T1\n"));
    EXPECT_TRUE(SourceSet.SourceOptions().SelectedColumns().isEmpty());
    Load(QStringLiteral("[Convert]\nSelectedItems=T1\nColumns=2\nMapColumns=1\nCollectionMaps=-1;T1;T1\n"));
    EXPECT_EQ(SourceSet.SourceOptions().SelectedColumns(), QStringList{"1"});
}

// A file with a schema but no SelectedItems gives no items.
TEST_F(ManyItems, AChoiceWithoutTablesLoadsEmpty) {
    File.SetText(QStringLiteral("[Convert]\nSourceSchema=SALES\n"));
    SourceSet.LoadFromFile(File.Name(), Section);
    EXPECT_EQ(SourceSet.ChoiceOptions().ItemCount(), 0);
}

// Without a schema the source set shows the database name. With one, it shows the schema.
TEST_F(ManyItems, ASchemaChoiceWithoutSchemaShowsTheDatabaseName) {
    auto &choice = dynamic_cast<TSchemaChoiceOptions &>(SourceSet.ChoiceOptions());
    choice.SchemaOptions().SetSourceSchema(QString());
    EXPECT_EQ(SourceSet.DisplayName(), QStringLiteral("SAMPLE"));
    choice.SchemaOptions().SetSourceSchema(QStringLiteral("HR"));
    EXPECT_EQ(SourceSet.DisplayName(), QStringLiteral("HR"));
    EXPECT_EQ(DestSet.DisplayName(), QStringLiteral("target"));
}

// Views join the table list only when ShowViews is 1.
TEST_F(ManyItems, SchemaTablesIncludeViewsOnlyWhenAsked) {
    Db.Source.Tables[QStringLiteral("HR")] = {"EMP"};
    Db.Source.Views[QStringLiteral("HR")] = {"V_EMP"};
    File.SetText(QStringLiteral("[Convert]\nSourceSchema=HR\nShowViews=1\n"));
    TSourceSchemaOptions schema;
    schema.LoadFromFile(File.Name(), Section);
    EXPECT_EQ(schema.TableList(), (QStringList{"EMP", "V_EMP"}));
    File.SetText(QStringLiteral("[Convert]\nSourceSchema=HR\nShowViews=0\n"));
    schema.LoadFromFile(File.Name(), Section);
    EXPECT_EQ(schema.TableList(), QStringList{"EMP"});
}

// PrepareItem returns true only for the last item. The first-item flag is set only at index 0, and
// the source is switched to each table in turn.
TEST(ManyToOne, MarksTheFirstAndLastItemOfTheSharedCollection) {
    TMemoryDatabases db;
    TProductOptionsFactory factory;
    TNItemSourceSetOptions sourceSet(QStringLiteral("Table"), QStringLiteral("SetTypeNTo1"), factory);
    T1ItemDestSetOptions destSet(QStringLiteral("MongoCollection"), factory);
    dynamic_cast<TSchemaChoiceOptions &>(sourceSet.ChoiceOptions())
        .ItemsOptions()
        .SetSelectedItems({"A", "B", "C"});
    TNTo1ItemMapOptions map;
    map.SetSourceSet(&sourceSet);
    map.SetDestSet(&destSet);
    const QList<std::tuple<int, bool, bool>> cases = {{0, true, false}, {1, false, false}, {2, false, true}};
    for (const auto &[index, first, last] : cases) {
        EXPECT_EQ(map.PrepareItem(index), last);
        EXPECT_TRUE(destSet.DestOptions().NTo1Mode());
        EXPECT_EQ(destSet.DestOptions().FirstItem(), first) << index;
        EXPECT_EQ(destSet.DestOptions().LastItem(), last) << index;
        EXPECT_EQ(sourceSet.SourceOptions().ItemName(), QStringList({"A", "B", "C"}).at(index));
    }
}

// PrepareConvert reads the collection's existing fields. It then hands the writer the collection,
// the load type and the destination field names.
TEST(CollectionDestination, PrepareConvertHandsTheWriterItsSettings) {
    TMemoryDatabases db;
    db.Dest.Fields[QStringLiteral("orders")] = {"_id", "id"};
    TMongoCollectionDestOptions dest;
    dest.SetCollection(QStringLiteral("orders"));
    dest.SetLoadType(QStringLiteral("Append"));
    dest.AddDestField({"id", "", "", false});
    dest.PrepareConvert();
    EXPECT_EQ(dest.ExistingFields(), (QStringList{"_id", "id"}));
    EXPECT_EQ(db.Dest.LastCollection, QStringLiteral("orders"));
    EXPECT_EQ(db.Dest.LastLoadType, QStringLiteral("Append"));
    EXPECT_EQ(db.Dest.LastFields, QStringList{"id"});
}

// Names and fields that contain commas and quotes survive a save and a load unchanged. This holds
// even for a map such as "MY TABLE" that no item uses.
TEST(FieldsMaps, NamesWithCommasAndQuotesLoadBackAsWritten) {
    TMemoryDatabases db;
    TProductOptionsFactory factory;
    TSessionFile file;
    const TConvertTypeOptions kind(QStringLiteral("TableSetToMongoCollectionSet"));
    TNToNItemMapOptions written(kind, factory);
    auto &dest = dynamic_cast<TMongoCollectionItemMapDestColumnOptions &>(written.DestColumnOptions());
    dest.SetFieldsMap(QStringLiteral("ORDER,S"), QStringLiteral("-1;A,B;a,b;;0|-1;Q\"T;q \"t\";;0"));
    dest.SetFieldsMap(QStringLiteral("PLAIN"), QStringLiteral("-1;ID;id;;0"));
    dest.SetFieldsMap(QStringLiteral("MY TABLE"), QStringLiteral("-1;ID;the id;;0"));
    written.Items() = {{true, "ORDER,S", "o"}};
    written.SaveToFile(file.Name(), Section);

    TNToNItemMapOptions read(kind, factory);
    read.LoadFromFile(file.Name(), Section);
    EXPECT_EQ(dynamic_cast<TMongoCollectionItemMapDestColumnOptions &>(read.DestColumnOptions()).FieldsMaps(),
              dest.FieldsMaps());
    EXPECT_TRUE(read.SameAs(written));
}

// Values written in earlier forms must still parse: plain comma-separated entries, entries that
// lost their outer quotes, a single entry, and an empty value that gives no entries.
TEST(FieldsMaps, ValuesOfEarlierFilesReadAsBefore) {
    using T = TMongoCollectionItemMapDestColumnOptions;
    const QList<std::pair<QString, QStringList>> cases = {
        {QStringLiteral("T1=-1;a;a;;0,T2=-1;b;b;;0"), {"T1=-1;a;a;;0", "T2=-1;b;b;;0"}},
        // The profile reader took the enclosing quotes of first and last entry.
        {QStringLiteral("T 1=-1;a;a b;;0\",\"T 2=-1;b;b;;0"), {"T 1=-1;a;a b;;0", "T 2=-1;b;b;;0"}},
        {QStringLiteral("MY T=-1;a;a;;0"), {"MY T=-1;a;a;;0"}},
        {QString(), {}},
    };
    for (const auto &[text, pairs] : cases)
        EXPECT_EQ(T::ParseFieldsMaps(text), pairs) << text.toStdString();
}

// Entries with five-digit zero-padded numbers are appended until the value reaches 100000
// characters. The trailing "|" is then removed, and the full value must read back.
TEST(FieldsMaps, AHundredThousandCharacterValueIsReadInFull) {
    TMemoryDatabases db;
    TProductOptionsFactory factory;
    TSessionFile file;
    QString map;
    for (int i = 0; map.size() < 100000; ++i)
        map += QStringLiteral("-1;COLUMN%1;field%1;;0|").arg(i, 5, 10, QLatin1Char('0'));
    map.chop(1);
    file.SetText(QStringLiteral("[Convert]\nCollectionMaps=-1;T;T\nFieldsMaps=T=") + map + QLatin1Char('\n'));
    const TConvertTypeOptions kind(QStringLiteral("TableSetToMongoCollectionSet"));
    TNToNItemMapOptions read(kind, factory);
    read.LoadFromFile(file.Name(), Section);
    EXPECT_EQ(dynamic_cast<TMongoCollectionItemMapDestColumnOptions &>(read.DestColumnOptions())
                  .FieldsMap(QStringLiteral("T")),
              map);
}

} // namespace
