// Every option class writes its keys in a fixed order and reads back what it
// wrote; legacy keys and value encodings of earlier files still read.
#include "support/OptionsTestSupport.h"

#include "mapping/UMongoCollectionItemMapDestColumnOptions.h"
#include "options/U1ItemDestSetOptions.h"
#include "options/U1ItemSourceSetOptions.h"
#include "options/U1To1ItemMapOptions.h"
#include "options/UBlobUnloadOptions.h"
#include "options/UConvertMiscOptions.h"
#include "options/UConvertRowsSelectOptions.h"
#include "options/UConvertTypeOptions.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/UMongoCollectionsContainOptions.h"
#include "options/UNItemDestSetOptions.h"
#include "options/UNItemSourceSetOptions.h"
#include "options/UNTo1ItemMapOptions.h"
#include "options/UNToNItemMapOptions.h"
#include "options/UQuerySourceOptions.h"
#include "options/USchemaChoiceOptions.h"
#include "options/USourceItemsOptions.h"
#include "options/UTableSourceOptions.h"
#include "platform/UExceptions.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

using namespace optionstest;

namespace {

using TMake = std::function<std::unique_ptr<TDataConvertModel>()>;
using TFill = std::function<void(TDataConvertModel &)>;

// One option class's round trip: Keys is the exact list of keys, in file order, that saving the
// filled state must write.
struct TRoundTripCase {
    const char *Name;
    TMake Make;
    TFill Fill;   // the state written
    TFill Change; // one persisted change that SameAs must notice; empty when nothing is persisted
    QStringList Keys;
};

// A reference dynamic_cast throws std::bad_cast on a mismatch, so a case that builds the wrong
// class fails loudly instead of going on with a null.
template <class T> T &As(TDataConvertModel &model) {
    return dynamic_cast<T &>(model);
}

class OptionFiles : public testing::Test {
protected:
    // The memory source has schema SALES with two tables, three columns and one row;
    // FillTableSource's Refresh reads its columns from here.
    OptionFiles() {
        Db.Source.Tables[QStringLiteral("SALES")] = {"ORDERS", "ITEMS"};
        Db.Source.Columns = {"ID", "NAME", "AMT"};
        Db.Source.Rows = {{"1", "a", "2.5"}};
    }
    TMemoryDatabases Db;
    TProductOptionsFactory Factory;
    TSessionFile File;
};

// Refresh comes first so the columns exist to be selected; columns 0 and 2 are ID and AMT, which
// the file stores as "1|3" and "ID,AMT".
void FillTableSource(TTableSourceOptions &source) {
    source.Refresh();
    source.SelectColumn(0);
    source.SelectColumn(2);
    source.SetMapColumns(true);
    source.SetSchema(QStringLiteral("SALES"));
    source.SetItemName(QStringLiteral("ORDERS"));
}

TEST_F(OptionFiles, EveryClassWritesItsKeysInOrderAndReadsBackTheSameState) {
    // ManyToManyMap's Make captures nToN by reference; it outlives the loop below that calls Make.
    const TConvertTypeOptions nToN(QStringLiteral("TableSetToMongoCollectionSet"));
    const QStringList tableKeys = {"Columns",   "MapColumns",  "SourceSchema",
                                   "ShowViews", "SourceTable", "SelectedFields"};
    const std::vector<TRoundTripCase> cases = {
        {"ConvertType",
         [] { return std::make_unique<TConvertTypeOptions>(); },
         [](auto &m) {
             auto &t = As<TConvertTypeOptions>(m);
             t.SetConvertType(QStringLiteral("TableToMongoCollection"));
             t.SetSourceType(QStringLiteral("Table"));
             t.SetDestType(QStringLiteral("MongoCollection"));
         },
         [](auto &m) { As<TConvertTypeOptions>(m).SetSourceStoreType(QStringLiteral("x")); },
         {"ConvertType", "SourceType", "DestType", "SourceStoreType"}},
        {"TableSource", [] { return std::make_unique<TTableSourceOptions>(); },
         [](auto &m) { FillTableSource(As<TTableSourceOptions>(m)); },
         [](auto &m) { As<TTableSourceOptions>(m).SetItemName(QStringLiteral("ITEMS")); }, tableKeys},
        {"QuerySource",
         [] { return std::make_unique<TQuerySourceOptions>(); },
         [](auto &m) {
             auto &q = As<TQuerySourceOptions>(m);
             q.QueryOptions().SetSql(QStringLiteral("select *\r\nfrom T"));
             q.SelectColumn(1);
         },
         [](auto &m) { As<TQuerySourceOptions>(m).SetMapColumns(true); },
         {"Columns", "MapColumns", "Sql"}},
        {"SourceItems",
         [] { return std::make_unique<TSourceItemsOptions>(); },
         [](auto &m) {
             // The change below holds the same names in another order, so SameAs must compare the
             // order of the selected items, not just the set.
             As<TSourceItemsOptions>(m).SetSelectedItems({"A", "MY TABLE", "C,D"});
         },
         [](auto &m) {
             As<TSourceItemsOptions>(m).SetSelectedItems({"MY TABLE", "A", "C,D"});
         },
         {"SelectedItems"}},
        {"SchemaChoice",
         [] { return std::make_unique<TSchemaChoiceOptions>(); },
         [](auto &m) {
             auto &c = As<TSchemaChoiceOptions>(m);
             c.SchemaOptions().SetShowViews(true);
             c.ItemsOptions().SetSelectedItems({"ORDERS", "ITEMS"});
         },
         [](auto &m) { As<TSchemaChoiceOptions>(m).SchemaOptions().SetSourceSchema(QStringLiteral("HR")); },
         {"SourceSchema", "ShowViews", "SelectedItems"}},
        {"OneItemSourceSet",
         [this] { return std::make_unique<T1ItemSourceSetOptions>(QStringLiteral("Table"), Factory); },
         [](auto &m) {
             FillTableSource(As<TTableSourceOptions>(As<T1ItemSourceSetOptions>(m).SourceOptions()));
         },
         [](auto &m) { As<T1ItemSourceSetOptions>(m).SourceOptions().ClearSelection(); }, tableKeys},
        {"ManyItemSourceSet",
         [this] {
             return std::make_unique<TNItemSourceSetOptions>(QStringLiteral("Table"),
                                                             QStringLiteral("SetTypeNTo1"), Factory);
         },
         [](auto &m) {
             auto &set = As<TNItemSourceSetOptions>(m);
             As<TSchemaChoiceOptions>(set.ChoiceOptions())
                 .ItemsOptions()
                 .SetSelectedItems({"ORDERS", "ITEMS"});
             set.SourceOptions().SetItemName(QStringLiteral("ORDERS"));
         },
         [](auto &m) {
             As<TSchemaChoiceOptions>(As<TNItemSourceSetOptions>(m).ChoiceOptions())
                 .ItemsOptions()
                 .SetSelectedItems({"ITEMS"});
         },
         {"SourceSchema", "ShowViews", "SelectedItems", "Columns", "MapColumns", "SourceTable",
          "SelectedFields"}},
        {"RowsSelect",
         [] { return std::make_unique<TConvertRowsSelectOptions>(); },
         [](auto &m) {
             auto &r = As<TConvertRowsSelectOptions>(m);
             r.SetLoadRowsType(QStringLiteral("Part"));
             r.SetLoadRows(5);
             r.SetSkipRows(99);
         },
         [](auto &m) { As<TConvertRowsSelectOptions>(m).SetSkipRows(98); },
         {"LoadRowsType", "LoadRows", "SkipRows"}},
        {"Misc",
         [] { return std::make_unique<TConvertMiscOptions>(); },
         [](auto &m) {
             As<TConvertMiscOptions>(m).SetErrorsToAllow(7);
             As<TConvertMiscOptions>(m).SetLogFile(QStringLiteral("/tmp/run log.txt"));
             As<TConvertMiscOptions>(m).SetBatchSize(250);
         },
         [](auto &m) { As<TConvertMiscOptions>(m).SetErrorsToAllow(0); },
         {"ErrorsToAllow", "LogFile", "BatchSize"}},
        {"BlobUnload",
         [] { return std::make_unique<TBlobUnloadOptions>(); },
         [](auto &m) {
             auto &b = As<TBlobUnloadOptions>(m);
             b.SetExportClob(true);
             b.SetToSeparateFile(true);
             b.SetFolderRoot(QStringLiteral("/data/lobs"));
             b.SetFolderFileCount(20);
         },
         [](auto &m) { As<TBlobUnloadOptions>(m).SetExportBlob(true); },
         {"ExportBlob", "ExportClob", "ToSeparateFile", "FolderRoot", "FolderFileCount"}},
        {"CollectionDest",
         [] { return std::make_unique<TMongoCollectionDestOptions>(); },
         [](auto &m) {
             auto &d = As<TMongoCollectionDestOptions>(m);
             d.SetCollection(QStringLiteral("orders"));
             d.SetLoadType(QStringLiteral("Replace"));
             d.AddDestField({"id", "", "", false});
             d.AddDestField({"amount", "", "", false});
         },
         [](auto &m) {
             As<TMongoCollectionDestOptions>(m).AddDestField({"more", "", "", false});
         },
         {"Collection", "LoadType", "DestFields"}},
        {"OneItemDestSet",
         [this] {
             return std::make_unique<T1ItemDestSetOptions>(QStringLiteral("MongoCollection"), Factory);
         },
         [](auto &m) {
             As<TMongoCollectionDestOptions>(As<T1ItemDestSetOptions>(m).DestOptions())
                 .SetCollection(QStringLiteral("orders"));
         },
         [](auto &m) {
             As<TMongoCollectionDestOptions>(As<T1ItemDestSetOptions>(m).DestOptions())
                 .SetLoadType(QStringLiteral("Append"));
         },
         {"Collection", "LoadType", "DestFields"}},
        {"ManyItemDestSet",
         [this] {
             return std::make_unique<TNItemDestSetOptions>(QStringLiteral("MongoCollection"), Factory);
         },
         [](auto &m) {
             As<TMongoCollectionsContainOptions>(As<TNItemDestSetOptions>(m).ContainOptions())
                 .SetLoadType(QStringLiteral("Replace"));
         },
         [](auto &m) {
             As<TMongoCollectionsContainOptions>(As<TNItemDestSetOptions>(m).ContainOptions())
                 .SetLoadType(QStringLiteral("Append"));
         },
         {"LoadType"}},
        {"OneToOneMap", [] { return std::make_unique<T1To1ItemMapOptions>(); }, [](auto &) {}, nullptr, {}},
        {"ManyToOneMap", [] { return std::make_unique<TNTo1ItemMapOptions>(); }, [](auto &) {}, nullptr, {}},
        {"ManyToManyMap",
         [this, &nToN] { return std::make_unique<TNToNItemMapOptions>(nToN, Factory); },
         [](auto &m) {
             auto &map = As<TNToNItemMapOptions>(m);
             // Each item holds a flag, a source name and a destination name; the second names a
             // destination still to be created.
             map.Items() = {{true, "ORDERS", "orders"}, {true, "MY ITEMS", "To Be Created"}};
             auto &dest = As<TMongoCollectionItemMapDestColumnOptions>(map.DestColumnOptions());
             dest.SetFieldsMap(QStringLiteral("ORDERS"), QStringLiteral("-1;ID;id;;0|0;NAME;;;0"));
             dest.SetFieldsMap(QStringLiteral("MY ITEMS"), QStringLiteral("-1;ID;id;;0"));
         },
         [](auto &m) {
             auto &map = As<TNToNItemMapOptions>(m);
             // Only the destination field name in the first entry changes, so SameAs must compare
             // the fields maps text by text.
             As<TMongoCollectionItemMapDestColumnOptions>(map.DestColumnOptions())
                 .SetFieldsMap(QStringLiteral("ORDERS"), QStringLiteral("-1;ID;key;;0|0;NAME;;;0"));
         },
         {"CollectionMaps", "FieldsMaps"}},
    };
    for (const TRoundTripCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh file per case keeps keys written by an earlier case from showing up in this
        // one's list.
        TSessionFile file;
        std::unique_ptr<TDataConvertModel> written = c.Make();
        c.Fill(*written);
        written->SaveToFile(file.Name(), Section);
        // The comparison covers order as well as names, so adding, dropping or reordering a key
        // fails the case.
        EXPECT_EQ(file.Keys(), c.Keys);

        std::unique_ptr<TDataConvertModel> read = c.Make();
        read->LoadFromFile(file.Name(), Section);
        // SameAs is checked both ways, so neither side may ignore state that the other holds.
        EXPECT_TRUE(written->SameAs(*read));
        EXPECT_TRUE(read->SameAs(*written));
        if (c.Change) {
            c.Change(*read);
            // The change is made on the object that was read, and the written one must see that it
            // differs.
            EXPECT_FALSE(written->SameAs(*read));
        }
    }
}

TEST_F(OptionFiles, ValuesAreWrittenInTheirEncodings) {
    TTableSourceOptions source;
    FillTableSource(source);
    source.SaveToFile(File.Name(), Section);
    // Selected columns are stored as 1-based positions joined by '|': 0 and 2 become "1|3"; flags
    // are stored as 1 and 0.
    EXPECT_EQ(File.Value(QStringLiteral("Columns")), QStringLiteral("1|3"));
    EXPECT_EQ(File.Value(QStringLiteral("MapColumns")), QStringLiteral("1"));
    EXPECT_EQ(File.Value(QStringLiteral("ShowViews")), QStringLiteral("0"));
    EXPECT_EQ(File.Value(QStringLiteral("SelectedFields")), QStringLiteral("ID,AMT"));

    TQuerySourceOptions query;
    query.QueryOptions().SetSql(QStringLiteral("select a\r\nfrom t\r\nwhere x = '{<br>}'"));
    query.SaveToFile(File.Name(), Section);
    // Line breaks are stored as "{<br>}" to keep the SQL on one line, and a literal "{<br>}" is
    // written unchanged, so reading cannot tell the two apart.
    EXPECT_TRUE(File.Text().contains(QStringLiteral("Sql=select a{<br>}from t{<br>}where x = '{<br>}'\r\n")));
    TQuerySourceOptions read;
    read.LoadFromFile(File.Name(), Section);
    // A literal "{<br>}" typed in the SQL also comes back as a line break.
    EXPECT_EQ(read.QueryOptions().Sql(), QStringLiteral("select a\r\nfrom t\r\nwhere x = '\r\n'"));
}

TEST_F(OptionFiles, ColumnsSelectPositionsAndAnEmptyValueKeepsTheSelection) {
    TTableSourceOptions source;
    source.SelectColumn(1);
    // An empty Columns value leaves the earlier selection, column 1, in place.
    File.SetText(QStringLiteral("[Convert]\nColumns=\n"));
    source.LoadFromFile(File.Name(), Section);
    EXPECT_EQ(source.SelectedColumns(), QStringList{"1"});

    File.SetText(QStringLiteral("[Convert]\nColumns=1|3|4\n"));
    source.LoadFromFile(File.Name(), Section);
    // "1|3|4" is read back 1-based as columns 0, 2 and 3; with no MapColumns key in the file,
    // MapColumns reads false.
    EXPECT_EQ(source.SelectedColumns(), (QStringList{"0", "2", "3"}));
    EXPECT_FALSE(source.MapColumns());
}

TEST_F(OptionFiles, LegacyKeysAreReadWhenTheCurrentOnesAreMissing) {
    // Only legacy keys are present: Schema sets both the schema options and the table options'
    // schema, Table the table and Tables the selected items.
    File.SetText(QStringLiteral("[Convert]\nSchema=OLD\nTable=T1\nTables=A,B\n"));
    TTableSourceOptions source;
    source.LoadFromFile(File.Name(), Section);
    EXPECT_EQ(source.SchemaOptions().SourceSchema(), QStringLiteral("OLD"));
    EXPECT_EQ(source.TableOptions().SourceTable(), QStringLiteral("T1"));
    EXPECT_EQ(source.TableOptions().Schema(), QStringLiteral("OLD"));

    TSourceItemsOptions items;
    items.LoadFromFile(File.Name(), Section);
    EXPECT_EQ(items.SelectedItems(), (QStringList{"A", "B"}));

    // A current key that is present wins over its legacy one, while an empty SelectedItems counts
    // as missing, so the legacy Collections is read instead.
    File.SetText(QStringLiteral("[Convert]\nSourceSchema=NEW\nSchema=OLD\nSelectedItems=\nCollections=C\n"));
    source.LoadFromFile(File.Name(), Section);
    EXPECT_EQ(source.SchemaOptions().SourceSchema(), QStringLiteral("NEW"));
    items.LoadFromFile(File.Name(), Section);
    EXPECT_EQ(items.SelectedItems(), QStringList{"C"});
}

TEST_F(OptionFiles, TableMapsOfEarlierFilesGiveTheChosenTables) {
    // Entries are flag and name split by '#' or ';'; 1, -1 and True in any case choose a table, 0
    // and false do not, and only the first separator splits, so "C#D" stays one name.
    const QList<std::pair<QString, QStringList>> cases = {
        {QStringLiteral("1#A|0#B|True#C"), {"A", "C"}},
        {QStringLiteral("-1;A|0;B|-1;C#D"), {"A", "C#D"}},
        {QStringLiteral("false;A|TRUE;B"), {"B"}},
    };
    for (const auto &[value, names] : cases) {
        File.SetText(QStringLiteral("[Convert]\nTableMaps=") + value + QLatin1Char('\n'));
        TSourceItemsOptions items;
        items.LoadFromFile(File.Name(), Section);
        EXPECT_EQ(items.SelectedItems(), names) << value.toStdString();
    }
    File.SetText(QStringLiteral("[Convert]\nTableMaps=1#A|yes#B\n"));
    TSourceItemsOptions items;
    // A flag such as "yes" is not a truth value, and the whole load fails with EConvertError.
    EXPECT_THROW(items.LoadFromFile(File.Name(), Section), EConvertError);
}

TEST_F(OptionFiles, IntegersReadDecimalOrHexadecimalAndFallBackToTheirDefault) {
    // A missing key and a non-number both give 50; hexadecimal takes 0x in either case (0x1A is
    // 26), quotes are removed and surrounding spaces trimmed.
    const QList<std::pair<QString, int>> cases = {{QString(), 50},
                                                  {QStringLiteral("ErrorsToAllow=0x1A\n"), 26},
                                                  {QStringLiteral("ErrorsToAllow=0X1a\n"), 26},
                                                  {QStringLiteral("ErrorsToAllow=abc\n"), 50},
                                                  {QStringLiteral("ErrorsToAllow=\"12\"\n"), 12},
                                                  {QStringLiteral("ErrorsToAllow= 0 \n"), 0}};
    for (const auto &[line, value] : cases) {
        File.SetText(QStringLiteral("[Convert]\n") + line);
        TConvertMiscOptions misc;
        misc.LoadFromFile(File.Name(), Section);
        EXPECT_EQ(misc.ErrorsToAllow(), value) << line.toStdString();
    }
    // A default-constructed object holds 0; 50 is only the fallback a load applies.
    EXPECT_EQ(TConvertMiscOptions().ErrorsToAllow(), 0);

    // Row counts take no fallback: a bad one fails the load (see the session file tests).
    File.SetText(QStringLiteral("[Convert]\nLoadRowsType='PART'\nLoadRows=0x10\nSkipRows=\n"));
    TConvertRowsSelectOptions rows;
    rows.LoadFromFile(File.Name(), Section);
    EXPECT_EQ(rows.LoadRowsType(), QStringLiteral("PART"));
    // IsPart holds for "PART", while the round trip wrote "Part", so the type is compared
    // regardless of case.
    EXPECT_TRUE(rows.IsPart());
    EXPECT_EQ(rows.LoadRows(), 16);
    EXPECT_EQ(rows.SkipRows(), 0);

    TBlobUnloadOptions blob;
    blob.LoadFromFile(File.Name(), Section);
    // With no FolderFileCount key in the file, the blob options fall back to 1000.
    EXPECT_EQ(blob.FolderFileCount(), 1000);
}

TEST_F(OptionFiles, RowsSelectionReadsWithTheStandardLimitAndOtherKeysReadLongValues) {
    const QString longValue(100000, QLatin1Char('x'));
    File.SetText(QStringLiteral("[Convert]\nLoadRowsType=") + longValue + QStringLiteral("\nLogFile=") +
                 longValue + QLatin1Char('\n'));
    TConvertRowsSelectOptions rows;
    rows.LoadFromFile(File.Name(), Section);
    // LoadRowsType is cut to the standard maximum length, while LogFile comes back with all 100000
    // characters.
    EXPECT_EQ(rows.LoadRowsType().size(), TMyIniFile::StdMaxValueLength);
    TConvertMiscOptions misc;
    misc.LoadFromFile(File.Name(), Section);
    EXPECT_EQ(misc.LogFile(), longValue);
}

TEST_F(OptionFiles, ReadersExpandARelativeFileName) {
    TConvertMiscOptions misc;
    misc.SetErrorsToAllow(3);
    misc.SaveToFile(File.Name(), Section);
    const QString saved = QDir::currentPath();
    // The file is loaded by its bare name from its own folder, so the read succeeds only if a
    // relative name is resolved against the current directory.
    QDir::setCurrent(QFileInfo(File.Name()).absolutePath());
    TConvertMiscOptions read;
    read.LoadFromFile(QFileInfo(File.Name()).fileName(), Section);
    QDir::setCurrent(saved);
    EXPECT_EQ(read.ErrorsToAllow(), 3);
}

TEST_F(OptionFiles, SelectedFieldsOfUnloadSectionsReplaceTheSelectedColumnNames) {
    // In an Unload section UnloadFields is a comma list whose quoted item """ID""" unquotes to ID,
    // and SelectSql quotes each field name again.
    File.SetText(QStringLiteral(
        "[Unload]\nSourceSchema=SALES\nSourceTable=ORDERS\nUnloadFields=\"\"\"ID\"\"\",AMT\n"));
    TTableSourceOptions source;
    source.LoadFromFile(File.Name(), QStringLiteral("Unload"));
    EXPECT_EQ(source.SelectedFields(), (QStringList{"ID", "AMT"}));
    EXPECT_EQ(source.SelectSql(), QStringLiteral("select \"ID\",\"AMT\" from \"SALES\".\"ORDERS\""));

    TTableSourceOptions convert;
    File.SetText(QStringLiteral("[Convert]\nSourceTable=ORDERS\nSelectedFields=ID\n"));
    convert.LoadFromFile(File.Name(), Section);
    // A Convert section's SelectedFields key does not fill SelectedFields.
    EXPECT_TRUE(convert.SelectedFields().isEmpty());
}

TEST_F(OptionFiles, DestFieldsSplitIntoFieldsWithoutFormats) {
    // The quotes around the collection name are removed, and DestFields is trimmed and split on
    // '|' into names without formats.
    File.SetText(QStringLiteral("[Convert]\nCollection=\"orders\"\nDestFields= id|amount|note \n"));
    TMongoCollectionDestOptions dest;
    dest.LoadFromFile(File.Name(), Section);
    EXPECT_EQ(dest.Collection(), QStringLiteral("orders"));
    EXPECT_EQ(dest.DestFields(), (QStringList{"id", "amount", "note"}));
    EXPECT_TRUE(dest.Formats().isEmpty());
    // With no flags stored, each field's flag reads false.
    EXPECT_FALSE(dest.DestFieldFlag(0));

    File.SetText(QStringLiteral("[Convert]\nCollection=orders\nDestFields=\n"));
    dest.LoadFromFile(File.Name(), Section);
    EXPECT_TRUE(dest.DestFields().isEmpty());
}

// A field's format is kept by position in a key of its own, written only
// when a field has one: a session without formats reads and writes as before.
TEST_F(OptionFiles, FieldFormatsAreStoredOnlyWhenAFieldHasOne) {
    TMongoCollectionDestOptions dest;
    dest.SetCollection(QStringLiteral("orders"));
    dest.AddDestField({"id", "", "", false});
    dest.AddDestField({"born", "dd.mm.yyyy", "", false});
    dest.AddDestField({"paid", "#,##0.00", "", false});
    File.SetText(QString());
    dest.SaveToFile(File.Name(), Section);
    // Formats are stored by position, so the first field's empty format leaves the value starting
    // with '|'.
    EXPECT_TRUE(File.Text().contains(QStringLiteral("DestFieldFormats=|dd.mm.yyyy|#,##0.00")))
        << File.Text().toStdString();

    TMongoCollectionDestOptions back;
    back.LoadFromFile(File.Name(), Section);
    EXPECT_EQ(back.FieldFormats(), (QStringList{"", "dd.mm.yyyy", "#,##0.00"}));
    EXPECT_TRUE(back.SameAs(dest));
    back.ClearDestFields();
    back.AddDestField({"id", "", "", false});
    back.AddDestField({"born", "", "", false});
    back.AddDestField({"paid", "#,##0.00", "", false});
    EXPECT_FALSE(back.SameAs(dest)) << "a changed format is a changed session";

    TMongoCollectionDestOptions plain;
    plain.SetCollection(QStringLiteral("orders"));
    plain.AddDestField({"id", "", "", false});
    plain.SaveToFile(File.Name(), Section);
    // A session whose fields all lack a format writes no DestFieldFormats key at all.
    EXPECT_FALSE(File.Text().contains(QStringLiteral("DestFieldFormats"))) << File.Text().toStdString();
}

TEST_F(OptionFiles, SameAsWithAnotherClassIsACastError) {
    TConvertMiscOptions misc;
    TConvertRowsSelectOptions rows;
    TTableSourceOptions table;
    TQuerySourceOptions query;
    // Comparing with another class raises EInvalidCast instead of returning false.
    EXPECT_THROW(misc.SameAs(rows), EInvalidCast);
    EXPECT_THROW(table.SameAs(query), EInvalidCast);
    EXPECT_THROW(T1To1ItemMapOptions().SameAs(TNTo1ItemMapOptions()), EInvalidCast);
}

TEST_F(OptionFiles, FailedWritesRaiseTheWriteError) {
    TConvertMiscOptions misc;
    // The path lies below an existing file, so no folder can be created there and the write must
    // fail.
    const QString name = File.Name() + QStringLiteral("/missing/folder.uld");
    try {
        misc.SaveToFile(name, Section);
        FAIL() << "no error";
    } catch (const EInOutError &e) {
        // The error message names the full path that could not be written.
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to ") + name);
    }
}

} // namespace
