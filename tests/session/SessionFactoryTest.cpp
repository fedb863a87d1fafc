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

const QString Table = QStringLiteral("TableToMongoCollection");
const QString Query = QStringLiteral("QueryToMongoCollection");
const QString Similar = QStringLiteral("TableSetToMongoCollection");
const QString Tables = QStringLiteral("TableSetToMongoCollectionSet");

// Stands for a window class: remembers the name it was created by and its arguments.
class TFakeWindowObject : public QObject {
public:
    TFakeWindowObject(QString className, const TClassCreateArgs &args)
        : ClassName(std::move(className)), ItemType(args.ItemType), SetType(args.SetType),
          HasOptions(args.ConvertTypeOptions != nullptr) {}

    QString ClassName;
    QString ItemType;
    QString SetType;
    bool HasOptions;
};

const TFakeWindowObject &Fake(const std::unique_ptr<QObject> &object) {
    const auto *fake = dynamic_cast<const TFakeWindowObject *>(object.get());
    if (!fake)
        throw EError(QStringLiteral("not a fake window object"));
    return *fake;
}

// Every window class name the factory may create.
const char *const WindowClasses[] = {
    "TableSourceUIPackage",
    "TableSourceController",
    "QuerySourceUIPackage",
    "QuerySourceController",
    "ShowDataSourceUIPackage",
    "ShowDataSourceController",
    "SchemaChoiceUIPackage",
    "SchemaChoiceController",
    "MongoCollectionDestUIPackage",
    "MongoCollectionDestController",
    "MongoCollectionsContainUIPackage",
    "MongoCollectionsContainController",
    "NItemSourceSetUIPackage",
    "NItemDestSetUIPackage",
    "1ItemSourceSetController",
    "NItemSourceSetController",
    "1ItemDestSetController",
    "NItemDestSetController",
    "ConvertExecuteUIPackage",
    "NItemConvertExecuteUIPackage",
    "ConvertSessionExecuteController",
    "NItemConvertSessionExecuteController",
    "NullItemMapUIPackage",
    "ItemMapUIPackage",
    "NullItemMapController",
    "NToNItemMapController",
    "ConvertUIPackage",
    "BatchConvertUIPackage",
    "PartUIPackage",
    "FieldMapUIPackage",
    "NullPreviewController",
    "GridPreviewController",
    "GridPreviewUIPackage",
    "NullFieldMapController",
    "MongoCollectionFieldMapController",
    "TableItemMapSourceColumnController",
    "MongoCollectionItemMapDestColumnController",
    "MongoCollectionItemMapFiledsConfigColumnController",
    "OpenTableDlg",
    "OpenQueryDlg",
    "SelectSourceDBSchemaDlg",
    "SetMongoCollectionDlg",
    "DestMongoCollectionListDlg",
    "PreviewSummaryDlg",
    "SimpleSummaryDlg",
    "OutputAllDlg",
    "OutputDlg",
    "ConvertSessionViewConfiguration",
};

void RegisterFakeWindowClasses(TConvertSessionObjectFactory &factory) {
    for (const char *name : WindowClasses) {
        const QString className = QString::fromLatin1(name);
        factory.RegisterWindowClass(className, [className](const TClassCreateArgs &args) {
            return std::make_unique<TFakeWindowObject>(className, args);
        });
    }
}

TConvertTypeOptions Kind(const QString &convertType) {
    return TConvertTypeOptions(convertType);
}

QString ErrorOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const EError &e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

class SessionFactory : public ::testing::Test {
protected:
    memaccess::TMemoryAccessScope Access;
    TBrackenlySessionObjectFactory Factory;
};

} // namespace

TEST_F(SessionFactory, ExtensionsAndSettingsOfTheFourKinds) {
    EXPECT_EQ(Factory.Extensions(), (QStringList{QStringLiteral(".uld"), QStringLiteral(".ulq"),
                                                 QStringLiteral(".uls"), QStringLiteral(".ula")}));
    EXPECT_EQ(Factory.ConvertTypeOfExtension(QStringLiteral(".uld")), Table);
    EXPECT_EQ(Factory.ConvertTypeOfExtension(QStringLiteral(".ULQ")), Query);
    EXPECT_EQ(Factory.ConvertTypeOfExtension(QStringLiteral(".Uls")), Similar);
    EXPECT_EQ(Factory.ConvertTypeOfExtension(QStringLiteral(".ula")), Tables);
    EXPECT_EQ(Factory.ConvertTypeOfExtension(QStringLiteral(".txt")), QString());

    const TSessionFileSetting similar = Factory.SettingOf(Similar);
    EXPECT_EQ(similar.MruSubKey, QStringLiteral("SimilarTablesToCollectionSessions"));
    EXPECT_EQ(similar.Filter, QStringLiteral("Similar Tables To 1 Collection Session(*.uls)|*.uls"));
    EXPECT_EQ(similar.DefaultExt, QStringLiteral("uls"));
    EXPECT_EQ(similar.Section, QStringLiteral("Convert"));
    EXPECT_EQ(Factory.SettingOf(Tables).MruSubKey, QStringLiteral("TablesToCollectionsSessions"));
    EXPECT_EQ(Factory.SettingOf(Query).Filter, QStringLiteral("Query To Collection Session(*.ulq)|*.ulq"));
    EXPECT_EQ(Factory.SettingOf(Table).MruSubKey, QStringLiteral("TableToCollectionSessions"));
    EXPECT_TRUE(Factory.SettingOf(QStringLiteral("FileToMongoCollection")).IsEmpty());

    auto session = Factory.NewSession(std::make_unique<TConvertTypeOptions>(Query));
    EXPECT_EQ(session->RecentFiles().KeyPath(),
              QStringLiteral("Software\\Corvinex\\Tallowmere\\QueryToCollectionSessions"));
    EXPECT_EQ(session->DefaultExt(), QStringLiteral("ulq"));
}

TEST_F(SessionFactory, SessionFilesAreRecognisedByTheirExactExtension) {
    EXPECT_TRUE(Factory.IsSessionFile(QStringLiteral("/data/run.uld")));
    EXPECT_TRUE(Factory.IsSessionFile(QStringLiteral("run.ula")));
    EXPECT_FALSE(Factory.IsSessionFile(QStringLiteral("/data/run.ULD")));
    EXPECT_FALSE(Factory.IsSessionFile(QStringLiteral("/data/run.uld.bak")));
    EXPECT_FALSE(Factory.IsSessionFile(QStringLiteral("/data/uld")));
}

TEST_F(SessionFactory, ClassLookupsAndTheirErrors) {
    EXPECT_EQ(Factory.GetDestTypeClass(QStringLiteral("MongoCollection"), QStringLiteral("DestController")),
              QStringLiteral("MongoCollectionDestController"));
    EXPECT_EQ(Factory.GetSourceTypeClass(QStringLiteral("table_origin"), QStringLiteral("SourceUIPackage")),
              QStringLiteral("TableSourceUIPackage"));
    EXPECT_EQ(Factory.GetSourceTypeClass(QStringLiteral("Query"), QStringLiteral("SourceController")),
              QStringLiteral("ShowDataSourceController"));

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

    EXPECT_EQ(TConvertSessionObjectFactory::QualifiedClassName(QStringLiteral("TableSourceOptions")),
              QStringLiteral("UTableSourceOptions.TTableSourceOptions"));
    EXPECT_EQ(TConvertSessionObjectFactory::OriginName(QStringLiteral("Query")),
              QStringLiteral("Query_Origin"));
    EXPECT_TRUE(TConvertSessionObjectFactory::IsFileType(QStringLiteral("Json")));
    EXPECT_FALSE(TConvertSessionObjectFactory::IsFileType(QStringLiteral("MongoCollection")));
    EXPECT_FALSE(Factory.SupportsNullIf());
}

TEST_F(SessionFactory, OptionClassesAreCreatedByName) {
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

    QTemporaryDir dir;
    const QString log = dir.path() + QStringLiteral("/run.log");
    std::unique_ptr<TOutputer> outputer = Factory.NewOutputer(QStringLiteral("s.uld"), log);
    EXPECT_NE(dynamic_cast<TLogConvertOutputer *>(outputer.get()), nullptr);
    EXPECT_EQ(outputer->LogFileName(), log);
}

TEST_F(SessionFactory, WindowClassesCannotBeCreatedBeforeTheWindowRegistersThem) {
    EXPECT_EQ(ErrorOf([&] { Factory.NewSourceUIPackage(QStringLiteral("Table")); }),
              QStringLiteral("Can not find class type: UShowDataSourceUIPackage.TShowDataSourceUIPackage"));
    EXPECT_EQ(ErrorOf([&] { Factory.NewWizardDlg(QStringLiteral("Table"), QStringLiteral("Source")); }),
              QStringLiteral("Can not find class type: UOpenTableDlg.TOpenTableDlg"));
    EXPECT_EQ(
        ErrorOf([&] { Factory.NewExcuteController(Kind(Table)); }),
        QStringLiteral(
            "Can not find class type: UConvertSessionExecuteController.TConvertSessionExecuteController"));
    EXPECT_FALSE(Factory.HasClassType(QStringLiteral("OpenTableDlg")));
    EXPECT_TRUE(Factory.HasClassType(QStringLiteral("TableSourceOptions")));
}

TEST_F(SessionFactory, ShowDataPartsAreCreatedForTheOriginItemType) {
    RegisterFakeWindowClasses(Factory);
    const auto package = Factory.NewSourceUIPackage(QStringLiteral("Table"));
    EXPECT_EQ(Fake(package).ClassName, QStringLiteral("ShowDataSourceUIPackage"));
    EXPECT_EQ(Fake(package).ItemType, QStringLiteral("Table_Origin"));
    // Whose own lookup finds the part that edits the table itself.
    EXPECT_EQ(Fake(Factory.NewSourceUIPackage(Fake(package).ItemType)).ClassName,
              QStringLiteral("TableSourceUIPackage"));
    const auto controller = Factory.NewSourceController(QStringLiteral("Query"));
    EXPECT_EQ(Fake(controller).ClassName, QStringLiteral("ShowDataSourceController"));
    EXPECT_EQ(Fake(controller).ItemType, QStringLiteral("Query_Origin"));
    EXPECT_EQ(Fake(Factory.NewDestSetContainController(QStringLiteral("MongoCollection"))).ClassName,
              QStringLiteral("MongoCollectionsContainController"));
}

TEST_F(SessionFactory, EachKindGetsItsSetsMapsPartsAndControllers) {
    RegisterFakeWindowClasses(Factory);
    using TCreate = std::function<std::unique_ptr<QObject>(const TConvertTypeOptions &)>;
    struct Row {
        const char *Operation;
        TCreate Create;
        QStringList Expected; // table, query, similar tables, tables
    };
    const QString n = QStringLiteral("NItemConvertExecuteUIPackage");
    const Row rows[] = {
        {"NewSourceAreaUIPackage",
         [&](auto &o) { return Factory.NewSourceAreaUIPackage(o); },
         {"ShowDataSourceUIPackage:Table_Origin", "ShowDataSourceUIPackage:Query_Origin",
          "NItemSourceSetUIPackage:Table/SetTypeNTo1", "NItemSourceSetUIPackage:Table/SetTypeNToN"}},
        {"NewDestAreaUIPackage",
         [&](auto &o) { return Factory.NewDestAreaUIPackage(o); },
         {"MongoCollectionDestUIPackage:MongoCollection", "MongoCollectionDestUIPackage:MongoCollection",
          "MongoCollectionDestUIPackage:MongoCollection", "NItemDestSetUIPackage:MongoCollection"}},
        {"NewSourceSetController",
         [&](auto &o) { return Factory.NewSourceSetController(o); },
         {"1ItemSourceSetController:Table", "1ItemSourceSetController:Query",
          "NItemSourceSetController:Table/SetTypeNTo1", "NItemSourceSetController:Table/SetTypeNToN"}},
        {"NewDestSetController",
         [&](auto &o) { return Factory.NewDestSetController(o); },
         {"1ItemDestSetController:MongoCollection", "1ItemDestSetController:MongoCollection",
          "1ItemDestSetController:MongoCollection", "NItemDestSetController:MongoCollection"}},
        {"NewExecuteUIPackage",
         [&](auto &o) { return Factory.NewExecuteUIPackage(o); },
         {"ConvertExecuteUIPackage", "ConvertExecuteUIPackage", n, n}},
        {"NewExcuteController",
         [&](auto &o) { return Factory.NewExcuteController(o); },
         {"ConvertSessionExecuteController", "ConvertSessionExecuteController",
          "NItemConvertSessionExecuteController", "NItemConvertSessionExecuteController"}},
        {"NewItemMapUIPackage",
         [&](auto &o) { return Factory.NewItemMapUIPackage(o); },
         {"NullItemMapUIPackage", "NullItemMapUIPackage", "NullItemMapUIPackage", "ItemMapUIPackage"}},
        {"NewItemMapController",
         [&](auto &o) { return Factory.NewItemMapController(o); },
         {"NullItemMapController", "NullItemMapController", "NullItemMapController",
          "NToNItemMapController"}},
        {"NewConvertUIPackage",
         [&](auto &o) { return Factory.NewConvertUIPackage(o); },
         {"ConvertUIPackage", "ConvertUIPackage", "ConvertUIPackage", "BatchConvertUIPackage"}},
        {"NewFieldMapController",
         [&](auto &o) { return Factory.NewFieldMapController(o); },
         {"MongoCollectionFieldMapController", "MongoCollectionFieldMapController",
          "MongoCollectionFieldMapController", "NullFieldMapController"}},
        {"NewFieldMapUIPackage",
         [&](auto &o) { return Factory.NewFieldMapUIPackage(o.DestType()); },
         {"FieldMapUIPackage:MongoCollection", "FieldMapUIPackage:MongoCollection",
          "FieldMapUIPackage:MongoCollection", "PartUIPackage:MongoCollectionSet"}},
        {"NewPreviewController",
         [&](auto &o) { return Factory.NewPreviewController(o.DestType()); },
         {"NullPreviewController:MongoCollection", "NullPreviewController:MongoCollection",
          "NullPreviewController:MongoCollection", "NullPreviewController:MongoCollectionSet"}},
    };
    const QString kinds[] = {Table, Query, Similar, Tables};
    for (const Row &row : rows) {
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::string(row.Operation) + " " + kinds[k].toStdString());
            const TConvertTypeOptions options = Kind(kinds[k]);
            const TFakeWindowObject &object = Fake(row.Create(options));
            QString made = object.ClassName;
            if (!object.ItemType.isEmpty())
                made += QLatin1Char(':') + object.ItemType;
            if (!object.SetType.isEmpty())
                made += QLatin1Char('/') + object.SetType;
            EXPECT_EQ(made, row.Expected[k]);
        }
    }
    EXPECT_EQ(Fake(Factory.NewPreviewUIPackage(QStringLiteral("Table"))).ClassName,
              QStringLiteral("GridPreviewUIPackage"));
    EXPECT_EQ(Fake(Factory.NewItemMapSourceColumnController()).ClassName,
              QStringLiteral("TableItemMapSourceColumnController"));
    EXPECT_EQ(Fake(Factory.NewItemMapFieldsConfigColumnController()).ClassName,
              QStringLiteral("MongoCollectionItemMapFiledsConfigColumnController"));
}

TEST_F(SessionFactory, EachKindGetsItsOptionSets) {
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
    auto query = Factory.NewSourceSetOptions(Kind(Query));
    EXPECT_NE(dynamic_cast<TQuerySourceOptions *>(&query->SourceOptions()), nullptr);
}

TEST_F(SessionFactory, AKindThatIsNoneOfTheThreeNamesItsConvertTypeInTheError) {
    RegisterFakeWindowClasses(Factory);
    const TConvertTypeOptions empty = Kind(QString());
    const QString description =
        QStringLiteral(" Error ConvertTypeOptions: ConvertType: , SourceType: , DestType: , "
                       "SourceStoreType: ");
    const std::pair<const char *, std::function<void()>> operations[] = {
        {"NewSourceSetOptions", [&] { Factory.NewSourceSetOptions(empty); }},
        {"NewDestSetOptions", [&] { Factory.NewDestSetOptions(empty); }},
        {"NewItemMapOptions", [&] { Factory.NewItemMapOptions(empty); }},
        {"NewSourceAreaUIPackage", [&] { Factory.NewSourceAreaUIPackage(empty); }},
        {"NewDestAreaUIPackage", [&] { Factory.NewDestAreaUIPackage(empty); }},
        {"NewSourceSetController", [&] { Factory.NewSourceSetController(empty); }},
        {"NewDestSetController", [&] { Factory.NewDestSetController(empty); }},
        {"NewExecuteUIPackage", [&] { Factory.NewExecuteUIPackage(empty); }},
        {"NewExcuteController", [&] { Factory.NewExcuteController(empty); }},
        {"NewItemMapUIPackage", [&] { Factory.NewItemMapUIPackage(empty); }},
    };
    for (const auto &[name, action] : operations)
        EXPECT_EQ(ErrorOf(action),
                  QStringLiteral("TConvertSessionObjectFactory.") + QString::fromLatin1(name) + description);
    EXPECT_EQ(Factory.NewItemMapController(empty), nullptr);
    EXPECT_EQ(Fake(Factory.NewConvertUIPackage(empty)).ClassName, QStringLiteral("ConvertUIPackage"));

    const TConvertTypeOptions oneTable = Kind(QStringLiteral("TableToTable"));
    EXPECT_EQ(
        ErrorOf([&] { Factory.TConvertSessionObjectFactory::NewFieldMapController(oneTable); }),
        QStringLiteral("TConvertSessionObjectFactory.NewFieldMapController Error ConvertTypeOptions: "
                       "ConvertType: TableToTable, SourceType: Table, DestType: Table, SourceStoreType: "));
}

TEST_F(SessionFactory, WizardPagesOfEachStep) {
    struct Row {
        const char *ItemType;
        const char *DlgType;
        const char *Page;
    };
    const Row rows[] = {
        {"Table", "Source", "OpenTableDlg"},
        {"Query", "Source", "OpenQueryDlg"},
        {"TableSet", "SourceSet", "SelectSourceDBSchemaDlg"},
        {"MongoCollection", "Dest", "SetMongoCollectionDlg"},
        {"MongoCollectionSet", "DestSet", "DestMongoCollectionListDlg"},
        {"Table", "Summary", "PreviewSummaryDlg"},
        {"MongoCollection", "Summary", "SimpleSummaryDlg"},
        {"MongoCollectionSet", "Summary", "SimpleSummaryDlg"},
        {"TableSet", "Convert", "OutputAllDlg"},
        {"Table", "Convert", "OutputDlg"},
        {"Query", "Convert", "OutputDlg"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(
            Factory.WizardDlgClassName(QString::fromLatin1(row.ItemType), QString::fromLatin1(row.DlgType)),
            QString::fromLatin1(row.Page))
            << row.ItemType << "/" << row.DlgType;
    EXPECT_EQ(
        ErrorOf([&] { Factory.WizardDlgClassName(QStringLiteral("Query"), QStringLiteral("SourceSet")); }),
        QStringLiteral("Error ItemType/DlgType: Query/SourceSet"));

    RegisterFakeWindowClasses(Factory);
    const auto page = Factory.NewWizardDlg(QStringLiteral("MongoCollectionSet"), QStringLiteral("DestSet"));
    EXPECT_EQ(Fake(page).ClassName, QStringLiteral("DestMongoCollectionListDlg"));
}
