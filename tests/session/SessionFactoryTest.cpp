// The session object factory of this product: its registration tables, the
// lookup rules and their error texts, creation by name and by session kind.
#include "support/MemoryAccess.h"

#include "engine/ULogConvertOutputer.h"
#include "options/U1ItemDestSetOptions.h"
#include "options/U1ItemSourceSetOptions.h"
#include "options/U1To1ItemMapOptions.h"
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
#include "session/UBrackenlySessionObjectFactory.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionExecutor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The four convert-type names that the factory registers, one for each session file extension.
const QString Table = QStringLiteral("TableToMongoCollection");
const QString Query = QStringLiteral("QueryToMongoCollection");
const QString Similar = QStringLiteral("TableSetToMongoCollection");
const QString Tables = QStringLiteral("TableSetToMongoCollectionSet");

// Builds options that hold only a convert type. The tests pass these to the factory's New methods.
TConvertTypeOptions Kind(const QString &convertType) {
    return TConvertTypeOptions(convertType);
}

// Runs the action and returns the message of any EError it throws, or "no error" if none is
// thrown, so a test can compare the full message with EXPECT_EQ. Exceptions not derived from
// EError pass through and fail the test.
QString ErrorOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const EError &e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

// Each test gets its own memory access scope and factory. Unlike the executor tests, this fixture
// does not install the factory as the shared instance.
class SessionFactory : public ::testing::Test {
protected:
    memaccess::TMemoryAccessScope Access;
    TBrackenlySessionObjectFactory Factory;
};

} // namespace

TEST_F(SessionFactory, ExtensionsAndSettingsOfTheFourKinds) {
    // Extensions come in a fixed order: Table, Query, Similar, then Tables. Mapping an extension
    // to a kind ignores letter case, and an unknown extension gives an empty string rather than an
    // error.
    EXPECT_EQ(Factory.Extensions(), (QStringList{QStringLiteral(".uld"), QStringLiteral(".ulq"),
                                                 QStringLiteral(".uls"), QStringLiteral(".ula")}));
    EXPECT_EQ(Factory.ConvertTypeOfExtension(QStringLiteral(".uld")), Table);
    EXPECT_EQ(Factory.ConvertTypeOfExtension(QStringLiteral(".ULQ")), Query);
    EXPECT_EQ(Factory.ConvertTypeOfExtension(QStringLiteral(".Uls")), Similar);
    EXPECT_EQ(Factory.ConvertTypeOfExtension(QStringLiteral(".ula")), Tables);
    EXPECT_EQ(Factory.ConvertTypeOfExtension(QStringLiteral(".txt")), QString());

    // SettingOf gives each kind its recent-list sub key, file-dialog filter, default extension and
    // ini section. A kind the factory does not register gives an empty setting, as
    // FileToMongoCollection shows.
    const TSessionFileSetting similar = Factory.SettingOf(Similar);
    EXPECT_EQ(similar.MruSubKey, QStringLiteral("SimilarTablesToCollectionSessions"));
    EXPECT_EQ(similar.Filter, QStringLiteral("Similar Tables To 1 Collection Session(*.uls)|*.uls"));
    EXPECT_EQ(similar.DefaultExt, QStringLiteral("uls"));
    EXPECT_EQ(similar.Section, QStringLiteral("Convert"));
    EXPECT_EQ(Factory.SettingOf(Tables).MruSubKey, QStringLiteral("TablesToCollectionsSessions"));
    EXPECT_EQ(Factory.SettingOf(Query).Filter, QStringLiteral("Query To Collection Session(*.ulq)|*.ulq"));
    EXPECT_EQ(Factory.SettingOf(Table).MruSubKey, QStringLiteral("TableToCollectionSessions"));
    EXPECT_TRUE(Factory.SettingOf(QStringLiteral("FileToMongoCollection")).IsEmpty());

    // A new session takes its recent-files registry path and default extension from the setting of
    // its kind, so the Query kind ends in QueryToCollectionSessions and ulq.
    auto session = Factory.NewSession(std::make_unique<TConvertTypeOptions>(Query));
    EXPECT_EQ(session->RecentFiles().KeyPath(),
              QStringLiteral("Software\\Corvinex\\Tallowmere\\QueryToCollectionSessions"));
    EXPECT_EQ(session->DefaultExt(), QStringLiteral("ulq"));
}

TEST_F(SessionFactory, SessionFilesAreRecognisedByTheirExactExtension) {
    // Unlike ConvertTypeOfExtension, IsSessionFile compares case-sensitively and looks only at the
    // last suffix, so .ULD, .uld.bak, and a bare name uld without a dot are all rejected.
    EXPECT_TRUE(Factory.IsSessionFile(QStringLiteral("/data/run.uld")));
    EXPECT_TRUE(Factory.IsSessionFile(QStringLiteral("run.ula")));
    EXPECT_FALSE(Factory.IsSessionFile(QStringLiteral("/data/run.ULD")));
    EXPECT_FALSE(Factory.IsSessionFile(QStringLiteral("/data/run.uld.bak")));
    EXPECT_FALSE(Factory.IsSessionFile(QStringLiteral("/data/uld")));
}

TEST_F(SessionFactory, ClassLookupsAndTheirErrors) {
    // A lookup takes a type and a role. table_origin in lower case still finds the table options,
    // and Query finds the query options.
    EXPECT_EQ(Factory.GetDestTypeClass(QStringLiteral("MongoCollection"), QStringLiteral("DestOptions")),
              QStringLiteral("MongoCollectionDestOptions"));
    EXPECT_EQ(Factory.GetSourceTypeClass(QStringLiteral("table_origin"), QStringLiteral("SourceOptions")),
              QStringLiteral("TableSourceOptions"));
    EXPECT_EQ(Factory.GetSourceTypeClass(QStringLiteral("Query"), QStringLiteral("SourceOptions")),
              QStringLiteral("QuerySourceOptions"));
    // The factory knows no windows: their roles are not in its tables.
    EXPECT_EQ(ErrorOf([&] {
                  Factory.GetSourceTypeClass(QStringLiteral("Table"), QStringLiteral("SourceController"));
              }),
              QStringLiteral("TConvertSessionObjectFactory.GetSourceTypeClass TryGetValue False Error "
                             "SourceType/ClassType: Table/SourceController"));

    // The error texts tell two cases apart. "TryGetValue False" means the role itself is missing
    // from the tables. "Result Empty" means the role is known but holds no class for that type,
    // which also covers a type the factory does not know, such as Csv.
    EXPECT_EQ(ErrorOf([&] {
                  Factory.GetDestTypeClass(QStringLiteral("MongoCollection"),
                                           QStringLiteral("FileExportController"));
              }),
              QStringLiteral("TConvertSessionObjectFactory.GetDestTypeClass TryGetValue False Error "
                             "DestType/ClassType: MongoCollection/FileExportController"));
    EXPECT_EQ(ErrorOf([&] {
                  Factory.GetSourceTypeClass(QStringLiteral("Query"),
                                             QStringLiteral("SourceSetChoiceOptions"));
              }),
              QStringLiteral("TConvertSessionObjectFactory.GetSourceTypeClass Result Empty Error "
                             "SourceType/ClassType: Query/SourceSetChoiceOptions"));
    EXPECT_EQ(
        ErrorOf([&] { Factory.GetDestTypeClass(QStringLiteral("Csv"), QStringLiteral("DestOptions")); }),
        QStringLiteral("TConvertSessionObjectFactory.GetDestTypeClass Result Empty Error "
                       "DestType/ClassType: Csv/DestOptions"));

    // QualifiedClassName turns a short name into U<Name>.T<Name>, and OriginName appends _Origin.
    // Json counts as a file type while MongoCollection does not, and this factory reports no
    // NullIf support.
    EXPECT_EQ(TConvertSessionObjectFactory::QualifiedClassName(QStringLiteral("TableSourceOptions")),
              QStringLiteral("UTableSourceOptions.TTableSourceOptions"));
    EXPECT_EQ(TConvertSessionObjectFactory::OriginName(QStringLiteral("Query")),
              QStringLiteral("Query_Origin"));
    EXPECT_TRUE(TConvertSessionObjectFactory::IsFileType(QStringLiteral("Json")));
    EXPECT_FALSE(TConvertSessionObjectFactory::IsFileType(QStringLiteral("MongoCollection")));
    EXPECT_FALSE(Factory.SupportsNullIf());
}

TEST_F(SessionFactory, OptionClassesAreCreatedByName) {
    // Class types are registered by short name. CreateModelByName reports an unknown name in its
    // qualified form.
    EXPECT_TRUE(Factory.HasClassType(QStringLiteral("TableSourceOptions")));
    EXPECT_FALSE(Factory.HasClassType(QStringLiteral("OpenTableDlg")));
    EXPECT_EQ(ErrorOf([&] { Factory.CreateModelByName(QStringLiteral("OpenTableDlg")); }),
              QStringLiteral("Can not find class type: UOpenTableDlg.TOpenTableDlg"));
    // Table and Table_Origin both give table source options, so the origin name is accepted as
    // well as the plain type.
    EXPECT_NE(dynamic_cast<TTableSourceOptions *>(Factory.NewSourceOptions(QStringLiteral("Table")).get()),
              nullptr);
    EXPECT_NE(
        dynamic_cast<TTableSourceOptions *>(Factory.NewSourceOptions(QStringLiteral("Table_Origin")).get()),
        nullptr);
    EXPECT_NE(dynamic_cast<TQuerySourceOptions *>(Factory.NewSourceOptions(QStringLiteral("Query")).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TSchemaChoiceOptions *>(
                  Factory.NewSourceSetChoiceOptions(QStringLiteral("Table")).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TMongoCollectionDestOptions *>(
                  Factory.NewDestOptions(QStringLiteral("MongoCollection")).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TMongoCollectionsContainOptions *>(
                  Factory.NewDestSetContainOptions(QStringLiteral("MongoCollection")).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TConvertSessionExecutor *>(Factory.NewExecutor().get()), nullptr);

    // The outputer is created from the session file name and a log path inside a temporary folder
    // that is removed when dir goes out of scope. LogFileName returns the path it was given.
    QTemporaryDir dir;
    const QString log = dir.path() + QStringLiteral("/run.log");
    std::unique_ptr<TOutputer> outputer = Factory.NewOutputer(QStringLiteral("s.uld"), log);
    EXPECT_NE(dynamic_cast<TLogConvertOutputer *>(outputer.get()), nullptr);
    EXPECT_EQ(outputer->LogFileName(), log);
}

TEST_F(SessionFactory, EachKindGetsItsOptionSets) {
    // Each row names a kind and three predicates that use dynamic_cast to check the concrete
    // source set, destination set and item map the factory creates for that kind. The two set
    // kinds share TNItemSourceSetOptions and differ only in SetType: NTo1 for similar tables into
    // one collection, NToN for tables into collections.
    struct Row {
        QString Kind;
        std::function<bool(TSourceSetOptions *)> Source;
        std::function<bool(TDestSetOptions *)> Dest;
        std::function<bool(TItemMapOptions *)> Map;
    };
    const Row rows[] = {
        {Table, [](auto *s) { return dynamic_cast<T1ItemSourceSetOptions *>(s) != nullptr; },
         [](auto *d) { return dynamic_cast<T1ItemDestSetOptions *>(d) != nullptr; },
         [](auto *m) { return dynamic_cast<T1To1ItemMapOptions *>(m) != nullptr; }},
        {Similar,
         [](auto *s) {
             auto *set = dynamic_cast<TNItemSourceSetOptions *>(s);
             return set && set->SetType() == QLatin1String("SetTypeNTo1");
         },
         [](auto *d) { return dynamic_cast<T1ItemDestSetOptions *>(d) != nullptr; },
         [](auto *m) { return dynamic_cast<TNTo1ItemMapOptions *>(m) != nullptr; }},
        {Tables,
         [](auto *s) {
             auto *set = dynamic_cast<TNItemSourceSetOptions *>(s);
             return set && set->SetType() == QLatin1String("SetTypeNToN");
         },
         [](auto *d) { return dynamic_cast<TNItemDestSetOptions *>(d) != nullptr; },
         [](auto *m) { return dynamic_cast<TNToNItemMapOptions *>(m) != nullptr; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Kind.toStdString());
        const TConvertTypeOptions options = Kind(row.Kind);
        EXPECT_TRUE(row.Source(Factory.NewSourceSetOptions(options).get()));
        EXPECT_TRUE(row.Dest(Factory.NewDestSetOptions(options).get()));
        EXPECT_TRUE(row.Map(Factory.NewItemMapOptions(options).get()));
    }
    // The Query kind is not in the table above. Its source set is checked only for holding query
    // source options.
    auto query = Factory.NewSourceSetOptions(Kind(Query));
    EXPECT_NE(dynamic_cast<TQuerySourceOptions *>(&query->SourceOptions()), nullptr);
}

TEST_F(SessionFactory, AKindThatIsNoneOfTheThreeNamesItsConvertTypeInTheError) {
    // An empty convert type matches no registered kind, so each New method throws. The message is
    // the method name followed by a description of every field of the options, all of them empty
    // here.
    const TConvertTypeOptions empty = Kind(QString());
    const QString description =
        QStringLiteral(" Error ConvertTypeOptions: ConvertType: , SourceType: , DestType: , "
                       "SourceStoreType: ");
    const std::pair<const char *, std::function<void()>> operations[] = {
        {"NewSourceSetOptions", [&] { Factory.NewSourceSetOptions(empty); }},
        {"NewDestSetOptions", [&] { Factory.NewDestSetOptions(empty); }},
        {"NewItemMapOptions", [&] { Factory.NewItemMapOptions(empty); }},
    };
    for (const auto &[name, action] : operations)
        EXPECT_EQ(ErrorOf(action),
                  QStringLiteral("TConvertSessionObjectFactory.") + QString::fromLatin1(name) + description);
}
