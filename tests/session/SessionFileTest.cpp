// Sessions of the four kinds written to their files and read back, in this
// process and in a fresh one, and session files written by earlier versions.
#include "support/MemoryAccess.h"

#include "mapping/UMongoCollectionItemMapDestColumnOptions.h"
#include "options/UConvertMiscOptions.h"
#include "options/UConvertRowsSelectOptions.h"
#include "options/UConvertTypeOptions.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/UMongoCollectionsContainOptions.h"
#include "options/UNItemDestSetOptions.h"
#include "options/UNItemSourceSetOptions.h"
#include "options/UNToNItemMapOptions.h"
#include "options/UQuerySourceOptions.h"
#include "options/USchemaChoiceOptions.h"
#include "options/USourceSetOptions.h"
#include "options/UTableSourceOptions.h"
#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"
#include "session/UBrackenlySessionObjectFactory.h"
#include "session/UConvertSession.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace memaccess;

namespace {

// Every session test reads its options back from this one section; ReadSection gives its keys in
// file order, and that list is compared with each kind's expected keys.
const QString Section = QStringLiteral("Convert");

// Splits on comma and space, so each expected key list below is written as one string: "A, B"
// gives {"A", "B"}, while "A,B" would stay a single key.
QStringList Keys(const QString &list) {
    return list.split(QStringLiteral(", "));
}

// Gives the in-memory database tables T1, T2 and T3, each with columns A, B and C, built by
// MakeTable with the count 3. Sources that refresh and legacy files that name these tables find
// them here.
void AddTables(TMemoryDb &db) {
    const QStringList columns = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (const char *name : {"T1", "T2", "T3"})
        db.Tables[QString::fromLatin1(name)] = MakeTable(columns, 3);
}

// A dynamic_cast to a reference throws std::bad_cast when the source is of another kind, so a
// wrong kind fails the test. Use this only where the source options are table options.
TTableSourceOptions &TableSource(TConvertSession &session) {
    return dynamic_cast<TTableSourceOptions &>(session.SourceSetOptions().SourceOptions());
}

// Throws std::bad_cast unless the destination is a single collection. For the many-collection
// kind, reach the contain options instead.
TMongoCollectionDestOptions &CollectionDest(TConvertSession &session) {
    return dynamic_cast<TMongoCollectionDestOptions &>(session.DestSetOptions().DestOptions());
}

// Sessions over many tables keep their schema and table choice in the choice options of an N-item
// source set. Either cast throws std::bad_cast for a single-source kind.
TSchemaChoiceOptions &SchemaChoice(TConvertSession &session) {
    auto &set = dynamic_cast<TNItemSourceSetOptions &>(session.SourceSetOptions());
    return dynamic_cast<TSchemaChoiceOptions &>(set.ChoiceOptions());
}

// Destination shared by the three single-collection kinds: collection "people", load type Replace,
// and fields a and c. The caption test depends on the collection name.
void FillCollection(TConvertSession &session) {
    TMongoCollectionDestOptions &dest = CollectionDest(session);
    dest.SetCollection(QStringLiteral("people"));
    dest.SetLoadType(QStringLiteral("Replace"));
    for (const char *field : {"a", "c"}) {
        TDestItemInfo info;
        info.FieldName = QString::fromLatin1(field);
        dest.AddDestField(info);
    }
}

// Schema and item are set first, then Refresh, then the columns are mapped and picked, following
// the wizard. Indexes 0 and 2 choose columns A and C of T1.
void FillTableSource(TTableSourceOptions &source) {
    source.SetSchema(QStringLiteral("S"));
    source.SetItemName(QStringLiteral("T1"));
    // As the wizard does: the source shows its columns and sample rows.
    source.Refresh();
    source.SetMapColumns(true);
    source.SelectColumn(0);
    source.SelectColumn(2);
}

// Values that every kind saves. The log path holds a space, so a round trip must keep it inside
// the value.
void FillCommon(TConvertSession &session) {
    session.RowsSelectOptions().SetLoadRowsType(QStringLiteral("Part"));
    session.RowsSelectOptions().SetLoadRows(5);
    session.RowsSelectOptions().SetSkipRows(2);
    session.MiscOptions().SetErrorsToAllow(7);
    session.MiscOptions().SetLogFile(QStringLiteral("/var/log/tallowmere/run one.log"));
}

// Picks T1 and T2 from schema S, then fills the template table source on T1 as for a single table.
void FillSchemaChoice(TConvertSession &session) {
    TSchemaChoiceOptions &choice = SchemaChoice(session);
    choice.SchemaOptions().SetSourceSchema(QStringLiteral("S"));
    choice.ItemsOptions().SetSelectedItems({QStringLiteral("T1"), QStringLiteral("T2")});
    FillTableSource(TableSource(session));
}

// One session kind: the convert type the factory builds from, the extension the session gives as
// its default, the keys expected in [Convert] in written order, and how to fill it.
struct TKindCase {
    QString ConvertType;
    QString Extension;
    QStringList Keys;
    std::function<void(TConvertSession &)> Fill;
};

// The four kinds map to the extensions uld, ulq, uls and ula. Each call builds the list again,
// with new fill functions.
std::vector<TKindCase> KindCases() {
    return {
        {QStringLiteral("TableToMongoCollection"), QStringLiteral("uld"),
         Keys(QStringLiteral(
             "ConvertType, SourceType, DestType, SourceStoreType, Columns, MapColumns, SourceSchema, "
             "ShowViews, SourceTable, SelectedFields, Collection, LoadType, DestFields, LoadRowsType, "
             "LoadRows, SkipRows, ErrorsToAllow, LogFile, BatchSize")),
         [](TConvertSession &s) {
             FillTableSource(TableSource(s));
             FillCollection(s);
         }},
        {QStringLiteral("QueryToMongoCollection"), QStringLiteral("ulq"),
         Keys(QStringLiteral(
             "ConvertType, SourceType, DestType, SourceStoreType, Columns, MapColumns, Sql, "
             "Collection, LoadType, DestFields, LoadRowsType, LoadRows, SkipRows, ErrorsToAllow, "
             "LogFile, BatchSize")),
         [](TConvertSession &s) {
             auto &query = dynamic_cast<TQuerySourceOptions &>(s.SourceSetOptions().SourceOptions());
             // The SQL holds a CR LF and an '=' inside quotes, so the file must keep a line break
             // and a second equals sign within one value.
             query.QueryOptions().SetSql(QStringLiteral("select A, B\r\nfrom T2 where A = 'x=y'"));
             FillCollection(s);
         }},
        {QStringLiteral("TableSetToMongoCollection"), QStringLiteral("uls"),
         Keys(QStringLiteral(
             "ConvertType, SourceType, DestType, SourceStoreType, SourceSchema, ShowViews, "
             "SelectedItems, Columns, MapColumns, SourceTable, SelectedFields, Collection, LoadType, "
             "DestFields, LoadRowsType, LoadRows, SkipRows, ErrorsToAllow, LogFile, BatchSize")),
         [](TConvertSession &s) {
             FillSchemaChoice(s);
             FillCollection(s);
         }},
        {QStringLiteral("TableSetToMongoCollectionSet"), QStringLiteral("ula"),
         Keys(QStringLiteral("ConvertType, SourceType, DestType, SourceStoreType, SourceSchema, ShowViews, "
                             "SelectedItems, Columns, MapColumns, SourceTable, SelectedFields, LoadType, "
                             "CollectionMaps, FieldsMaps, LoadRowsType, LoadRows, SkipRows, ErrorsToAllow, "
                             "LogFile, BatchSize")),
         [](TConvertSession &s) {
             FillSchemaChoice(s);
             auto &map = dynamic_cast<TNToNItemMapOptions &>(s.ItemMapOptions());
             // Rows of flag, table and collection. T2 goes to "To Be Created", a collection name
             // with spaces in it.
             map.Items() = {{true, QStringLiteral("T1"), QStringLiteral("C1")},
                            {true, QStringLiteral("T2"), QStringLiteral("To Be Created")}};
             auto &columns =
                 dynamic_cast<TMongoCollectionItemMapDestColumnOptions &>(map.DestColumnOptions());
             // One entry per table: "T1=" followed by field maps separated by '|', each with
             // ';'-separated parts. It is saved and compared like any other option.
             columns.SetFieldsMaps({QStringLiteral("T1=-1;A;a;;0|0;B;;;0|-1;C;c;yyyy-mm-dd;-1")});
             auto &dest = dynamic_cast<TNItemDestSetOptions &>(s.DestSetOptions());
             // For a set of collections, the load type lives in the contain options of the
             // destination set, not in a single collection destination.
             dynamic_cast<TMongoCollectionsContainOptions &>(dest.ContainOptions())
                 .SetLoadType(QStringLiteral("Append"));
         }},
    };
}

// The convert type alone decides which options the factory builds. The kind's own fill runs first
// and the shared values after it. The session comes back marked changed, as the tests expect.
std::unique_ptr<TConvertSession> NewFilledSession(TConvertSessionObjectFactory &factory,
                                                  const TKindCase &kind) {
    auto session = factory.NewSession(std::make_unique<TConvertTypeOptions>(kind.ConvertType));
    kind.Fill(*session);
    FillCommon(*session);
    return session;
}

std::unique_ptr<TConvertSession> LoadConvertSession(TConvertSessionObjectFactory &factory,
                                                    const QString &file) {
    // LoadSession yields a general task session. Ownership moves to the result only when it is a
    // convert session. Otherwise loaded frees it on return and the caller gets null, which the
    // tests assert against.
    std::unique_ptr<TTaskSession> loaded = factory.LoadSession(file);
    auto *session = dynamic_cast<TConvertSession *>(loaded.get());
    if (session)
        loaded.release();
    return std::unique_ptr<TConvertSession>(session);
}

// Every test runs with its own stand-in databases and factory.
class SessionFile : public ::testing::Test {
protected:
    void SetUp() override {
        AddTables(Access.Db);
        // Code that asks for the global factory gets this fixture's factory. TearDown sets it back
        // to null, so no later test reaches a destroyed factory.
        TConvertSessionObjectFactory::SetInstance(&Factory);
    }
    void TearDown() override { TConvertSessionObjectFactory::SetInstance(nullptr); }

    // Each fixture has its own temporary directory, so tests never see each other's files.
    QString FileOf(const QString &name) const { return Dir.path() + QLatin1Char('/') + name; }

    // Writes the text as UTF-8 with its CR LF ends kept as given. A failed ASSERT here returns
    // only from this helper, not from the test.
    void WriteLegacyFile(const QString &file, const QString &text) const {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }

    // Members are built in declaration order and destroyed in reverse. Access is built before
    // Factory and is destroyed after it.
    TMemoryAccessScope Access;
    TBrackenlySessionObjectFactory Factory;
    QTemporaryDir Dir;
};

} // namespace

// For each kind: save, check the keys and their order, load with a new factory, compare both ways,
// then change one value to show that SameAs and IsChanged react.
TEST_F(SessionFile, EachKindIsWrittenInKeyOrderAndReadBackAlike) {
    for (const TKindCase &kind : KindCases()) {
        SCOPED_TRACE(kind.ConvertType.toStdString());
        std::unique_ptr<TConvertSession> session = NewFilledSession(Factory, kind);
        EXPECT_TRUE(session->IsChanged());
        const QString file = FileOf(QStringLiteral("session.") + kind.Extension);
        session->SaveToFile(file);

        // Saving clears the changed flag. The key list must match in both content and order.
        EXPECT_EQ(TMyIniFile(file).ReadSection(Section), kind.Keys);
        EXPECT_FALSE(session->IsChanged());

        // Read with a factory and objects that never saw the session.
        TBrackenlySessionObjectFactory freshFactory;
        std::unique_ptr<TConvertSession> loaded = LoadConvertSession(freshFactory, file);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->ConvertTypeOptions().ConvertType(), kind.ConvertType);
        EXPECT_EQ(loaded->DefaultExt(), kind.Extension);
        EXPECT_TRUE(loaded->SameAs(*session));
        EXPECT_TRUE(session->SameAs(*loaded));
        EXPECT_FALSE(loaded->IsChanged());

        // ErrorsToAllow goes from 7, set by FillCommon, to 8. The loaded copy keeps 7, so the
        // sessions no longer match.
        session->MiscOptions().SetErrorsToAllow(8);
        EXPECT_FALSE(loaded->SameAs(*session));
        EXPECT_TRUE(session->IsChanged());
    }
}

// A session without a file is changed only once it differs from how it was
// when its wizard opened it.
TEST_F(SessionFile, ANewSessionIsUnchangedUntilItDiffersFromItsStart) {
    for (const TKindCase &kind : KindCases()) {
        SCOPED_TRACE(kind.ConvertType.toStdString());
        std::unique_ptr<TConvertSession> session = NewFilledSession(Factory, kind);
        EXPECT_TRUE(session->IsChanged()) << "never marked: as before";
        // Takes the current state as the start. From here on only a difference from it marks the
        // session changed.
        session->MarkUntouched();
        EXPECT_FALSE(session->IsChanged());
        // Raises ErrorsToAllow from 7 to 8, a real difference from the marked start.
        session->MiscOptions().SetErrorsToAllow(session->MiscOptions().ErrorsToAllow() + 1);
        EXPECT_TRUE(session->IsChanged());
    }
}

// Run by the test below in a child process: reads the session file named in
// TALLOWMERE_SESSION_IN and saves it as TALLOWMERE_SESSION_OUT.
TEST_F(SessionFile, ChildRewritesTheSessionFileItIsGiven) {
    const QString in = qEnvironmentVariable("TALLOWMERE_SESSION_IN");
    const QString out = qEnvironmentVariable("TALLOWMERE_SESSION_OUT");
    // In a normal run neither variable is set, so this test skips. Only the parent below sets
    // both.
    if (in.isEmpty() || out.isEmpty())
        GTEST_SKIP() << "runs only as the child of EachKindReadsBackInAFreshProcess";
    std::unique_ptr<TConvertSession> session = LoadConvertSession(Factory, in);
    ASSERT_NE(session, nullptr);
    session->SaveToFile(out);
}

TEST_F(SessionFile, EachKindReadsBackInAFreshProcess) {
    for (const TKindCase &kind : KindCases()) {
        SCOPED_TRACE(kind.ConvertType.toStdString());
        std::unique_ptr<TConvertSession> session = NewFilledSession(Factory, kind);
        const QString file = FileOf(QStringLiteral("parent.") + kind.Extension);
        const QString copy = FileOf(QStringLiteral("child.") + kind.Extension);
        session->SaveToFile(file);

        QProcess child;
        // Copies the whole environment and adds the two file names, so the child runs like the
        // parent except for what it reads and writes.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TALLOWMERE_SESSION_IN"), file);
        env.insert(QStringLiteral("TALLOWMERE_SESSION_OUT"), copy);
        child.setProcessEnvironment(env);
        // Starts this same test binary filtered to the child test alone, so the file is read in a
        // process that never built the session.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SessionFile.ChildRewritesTheSessionFileItIsGiven")});
        // Waits up to 60000 ms. A timeout or a non-zero exit fails the case, and the exit-code
        // check prints the child's output.
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();

        // The child wrote back exactly what it read.
        EXPECT_EQ(ReadFileText(copy).split(QStringLiteral("\r\n")),
                  ReadFileText(file).split(QStringLiteral("\r\n")));
        std::unique_ptr<TConvertSession> loaded = LoadConvertSession(Factory, copy);
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(loaded->SameAs(*session));
    }
}

TEST_F(SessionFile, UnsavedTableSessionIsCaptionedByItsSourceAndCollection) {
    // Kind 0 is TableToMongoCollection, filled on S.T1 with collection "people".
    std::unique_ptr<TConvertSession> session = NewFilledSession(Factory, KindCases()[0]);
    EXPECT_FALSE(session->IsEmpty());
    // The caption joins the source and destination descriptions with CR LF.
    EXPECT_EQ(session->Caption(),
              QStringLiteral("From : DB: TESTDB, Table: S.T1\r\nTo : Collection: people"));

    // A new session over many tables has none chosen yet.
    auto fresh = Factory.NewSession(
        std::make_unique<TConvertTypeOptions>(QStringLiteral("TableSetToMongoCollection")));
    EXPECT_TRUE(fresh->IsEmpty());
}

TEST_F(SessionFile, LegacyTableFileWithOldKeysHexAndQuotes) {
    const QString file = FileOf(QStringLiteral("legacy.uld"));
    // The old format: Schema and Table in place of the current keys, hex 0x1A and 0X10 read as 26
    // and 16, surrounding double or single quotes removed, upper-case PART, and DestFields split
    // on '|'.
    WriteLegacyFile(file,
                    QStringLiteral("[SourceDB]\r\nServer=db2\r\n[Convert]\r\nSchema=S\r\nTable=T2\r\n"
                                   "ErrorsToAllow=0x1A\r\nCollection=\"my people\"\r\nLoadType='Append'\r\n"
                                   "DestFields=a|b|c\r\nLoadRowsType=PART\r\nLoadRows=0X10\r\n"));
    std::unique_ptr<TConvertSession> session = LoadConvertSession(Factory, file);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->ConvertTypeOptions().ConvertType(), QStringLiteral("TableToMongoCollection"));
    EXPECT_EQ(TableSource(*session).ItemName(), QStringLiteral("T2"));
    EXPECT_EQ(TableSource(*session).SchemaOptions().SourceSchema(), QStringLiteral("S"));
    EXPECT_EQ(session->MiscOptions().ErrorsToAllow(), 26);
    EXPECT_EQ(session->RowsSelectOptions().LoadRows(), 16);
    EXPECT_EQ(CollectionDest(*session).Collection(), QStringLiteral("my people"));
    EXPECT_EQ(CollectionDest(*session).LoadType(), QStringLiteral("Append"));
    EXPECT_EQ(CollectionDest(*session).DestFields(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // A loaded session keeps the path it was read from.
    EXPECT_EQ(session->FileName(), file);
}

TEST_F(SessionFile, LegacyTableListsOfManyTableFiles) {
    struct Case {
        QString Key;
        QStringList Expected;
    };
    // Two old ways to list tables: a comma list, and flag#table pairs where "1" and "True" select
    // and "0" does not. Both give T1 and T3.
    const Case cases[] = {
        {QStringLiteral("Tables=T1,T3"), {QStringLiteral("T1"), QStringLiteral("T3")}},
        {QStringLiteral("TableMaps=1#T1|0#T2|True#T3"), {QStringLiteral("T1"), QStringLiteral("T3")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Key.toStdString());
        // Every case writes to the same path. Opening the file WriteOnly replaces the earlier
        // case's content.
        const QString file = FileOf(QStringLiteral("legacy.uls"));
        WriteLegacyFile(file, QStringLiteral("[Convert]\r\nSourceSchema=S\r\n") + c.Key +
                                  QStringLiteral("\r\nCollection=all\r\nDestFields=a|b|c\r\n"));
        std::unique_ptr<TConvertSession> session = LoadConvertSession(Factory, file);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(SchemaChoice(*session).ItemNames(), c.Expected);
        // Item count and template source both follow the chosen tables, and the template is the
        // first of them.
        EXPECT_EQ(session->ItemCount(), c.Expected.size());
        // The template source stands on the first chosen table.
        EXPECT_EQ(TableSource(*session).ItemName(), c.Expected.first());
    }
}

TEST_F(SessionFile, LegacyUnloadSectionNamesTheKindWhileOptionsComeFromConvert) {
    // The extension says tables to collections; the old section says one table.
    const QString file = FileOf(QStringLiteral("legacy.ula"));
    // The extension names the many-table kind, but [Unload] with SourceType=Table is expected to
    // give one item, T3, with its options taken from [Convert].
    WriteLegacyFile(file,
                    QStringLiteral("[Unload]\r\nSourceType=Table\r\nDestType=MongoCollection\r\n"
                                   "[Convert]\r\nSourceSchema=S\r\nSourceTable=T3\r\nCollection=c3\r\n"));
    std::unique_ptr<TConvertSession> session = LoadConvertSession(Factory, file);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->ItemCount(), 1);
    EXPECT_EQ(TableSource(*session).ItemName(), QStringLiteral("T3"));
    EXPECT_EQ(CollectionDest(*session).Collection(), QStringLiteral("c3"));
}

TEST_F(SessionFile, ValuesOfAHundredThousandCharactersAreReadInFull) {
    QString map;
    // Each entry, such as "-1;A;field000000;;0|", is 20 characters. The loop stops once the size
    // passes 100000: 5001 entries make 100020, and the chop below leaves 100019.
    for (int i = 0; map.size() <= 100000; ++i)
        map += QStringLiteral("-1;A;field%1;;0|").arg(i, 6, 10, QLatin1Char('0'));
    // Drops the final '|' so the map has no empty last entry.
    map.chop(1);
    const QString file = FileOf(QStringLiteral("long.ula"));
    WriteLegacyFile(file, QStringLiteral("[Convert]\r\nSourceSchema=S\r\nSelectedItems=T1\r\n"
                                         "CollectionMaps=-1;T1;C1\r\nFieldsMaps=T1=") +
                              map + QStringLiteral("\r\n"));
    std::unique_ptr<TConvertSession> session = LoadConvertSession(Factory, file);
    ASSERT_NE(session, nullptr);
    auto &map2 = dynamic_cast<TNToNItemMapOptions &>(session->ItemMapOptions());
    auto &columns = dynamic_cast<TMongoCollectionItemMapDestColumnOptions &>(map2.DestColumnOptions());
    // Guards the length, since 100019 ≥ 100000 holds only while each entry stays at 20 characters.
    EXPECT_GE(map.size(), 100000);
    EXPECT_EQ(columns.FieldsMap(QStringLiteral("T1")), map);
}

TEST_F(SessionFile, AFileOfUnknownKindFailsWithTheEmptyConvertType) {
    const QString file = FileOf(QStringLiteral("unknown.txt"));
    // ".txt" names no kind and the file has no [Unload] section, so nothing sets the convert type.
    WriteLegacyFile(file, QStringLiteral("[Convert]\r\nCollection=c\r\n"));
    try {
        Factory.LoadSession(file);
        FAIL() << "no error";
    } catch (const EError &e) {
        // The message lists all four parts of the convert type, each followed by an empty value.
        EXPECT_EQ(e.Message(), QStringLiteral("TConvertSessionObjectFactory.NewSourceSetOptions Error "
                                              "ConvertTypeOptions: ConvertType: , SourceType: , DestType: , "
                                              "SourceStoreType: "));
    }
}

// Files a hand or a broken disk left behind: each fails with the file and
// the key at fault named, or loads when there is nothing wrong with it.
TEST_F(SessionFile, MalformedFilesFailNamingTheFileAndKey) {
    struct TCase {
        const char *Name;
        QByteArray Text;
        QString Error; // empty: loads
    };
    // Minimal valid beginnings for a one-table file and a two-table file, which the cases extend
    // with one faulty key.
    const QByteArray table = "[Convert]\r\nSourceSchema=S\r\nSourceTable=T1\r\n";
    const QByteArray tables = "[Convert]\r\nSourceSchema=S\r\nSelectedItems=T1,T2\r\n";
    // "empty" loads a zero-byte file. The UTF-16 case is a byte-order mark plus 52 bytes, the 26
    // code units of the literal with its closing zero, and is expected to fail as if no collection
    // were given. 4294967296 is 2^32, and 2147483647 is the largest int.
    const std::vector<TCase> cases = {
        {"empty.uld", "", QStringLiteral("[Convert] Collection: the collection name is empty")},
        {"cr-only.uld", "[Convert]\rSourceTable=T1\rCollection=\r",
         QStringLiteral("[Convert] Collection: the collection name is empty")},
        {"dollar.uld", table + "Collection=a$b\r\n", QStringLiteral("holds \"$\"")},
        {"system.uld", table + "Collection=system.users\r\n", QStringLiteral("which MongoDB reserves")},
        {"utf16.uld",
         QByteArray("\xff\xfe", 2) +
             QByteArray(reinterpret_cast<const char *>(u"[Convert]\r\nCollection=c\r\n"), 52),
         QStringLiteral("[Convert] Collection: the collection name is empty")},
        {"no-tables.uls", "[Convert]\r\nSourceSchema=S\r\nCollection=c\r\n",
         QStringLiteral("[Convert] SelectedItems: no table is selected")},
        {"bad-flag.ula", tables + "CollectionMaps=yes;T1;C1\r\n",
         QStringLiteral("[Convert] CollectionMaps: 'yes' is not a valid boolean value")},
        {"clash.ula", tables + "CollectionMaps=-1;T1;C|-1;T2;C\r\n",
         QStringLiteral("Items \"T1\" and \"T2\" would both write into \"C\"")},
        {"slash-clash.ula", tables + "CollectionMaps=-1;T1;A/B|-1;T2;A_B\r\n",
         QStringLiteral("would both write into \"A_B\"")},
        {"reserved-item.ula", tables + "CollectionMaps=-1;T1;system.x|0;T2;C\r\n",
         QStringLiteral("Item \"T1\": the collection name \"system.x\" starts with \"system.\"")},
        {"skip-word.uld", table + "Collection=c\r\nSkipRows=abc\r\n",
         QStringLiteral("[Convert] SkipRows: 'abc' is not a row count from 0 to 2147483647")},
        {"load-negative.uld", table + "Collection=c\r\nLoadRows=-5\r\n",
         QStringLiteral("[Convert] LoadRows: '-5' is not a row count")},
        {"load-huge.uld", table + "Collection=c\r\nLoadRows=4294967296\r\n",
         QStringLiteral("[Convert] LoadRows: '4294967296' is not a row count")},
        {"no-items.ula", "[Convert]\r\nSourceSchema=S\r\nSelectedItems=\r\nCollectionMaps=\r\n", QString()},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = FileOf(QString::fromLatin1(c.Name));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Written as raw bytes rather than through WriteLegacyFile, because some cases hold a
        // byte-order mark, zero bytes or CR-only ends that must reach the disk unchanged.
        out.write(c.Text);
        out.close();
        if (c.Error.isEmpty()) {
            // An empty Error marks a case that must load. Here that is the many-table file with
            // empty SelectedItems and CollectionMaps.
            EXPECT_NO_THROW(Factory.LoadSession(file));
            continue;
        }
        try {
            Factory.LoadSession(file);
            ADD_FAILURE() << "loaded";
        } catch (const EError &e) {
            // Every load error starts with "Session file", the full path and ": ", and then
            // contains the case's expected text.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Session file ") + file + QStringLiteral(": ")))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(c.Error)) << e.Message().toStdString();
        }
    }
}
