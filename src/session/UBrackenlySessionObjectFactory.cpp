#include "session/UBrackenlySessionObjectFactory.h"

#include "mapping/UMongoCollectionItemMapDestColumnOptions.h"
#include "options/UConvertTypeOptions.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/UMongoCollectionsContainOptions.h"
#include "options/UQuerySourceOptions.h"
#include "options/USchemaChoiceOptions.h"
#include "options/UTableItemMapSourceColumnOptions.h"
#include "options/UTableSourceOptions.h"

namespace {

struct TClassRow {
    const char *Role;
    const char *ItemType;
    const char *ClassName;
};

const TClassRow SourceClasses[] = {
    {"SourceUIPackage", "Table_Origin", "TableSourceUIPackage"},
    {"SourceOptions", "Table_Origin", "TableSourceOptions"},
    {"SourceController", "Table_Origin", "TableSourceController"},
    {"SourceUIPackage", "Query_Origin", "QuerySourceUIPackage"},
    {"SourceOptions", "Query_Origin", "QuerySourceOptions"},
    {"SourceController", "Query_Origin", "QuerySourceController"},
    {"SourceUIPackage", "Table", "ShowDataSourceUIPackage"},
    {"SourceOptions", "Table", "TableSourceOptions"},
    {"SourceController", "Table", "ShowDataSourceController"},
    {"SourceUIPackage", "Query", "ShowDataSourceUIPackage"},
    {"SourceOptions", "Query", "QuerySourceOptions"},
    {"SourceController", "Query", "ShowDataSourceController"},
    {"SourceSetChoiceUIPackage", "Table", "SchemaChoiceUIPackage"},
    {"SourceSetChoiceOptions", "Table", "SchemaChoiceOptions"},
    {"SourceSetChoiceController", "Table", "SchemaChoiceController"},
};

const TClassRow DestClasses[] = {
    {"DestUIPackage", "MongoCollection", "MongoCollectionDestUIPackage"},
    {"DestOptions", "MongoCollection", "MongoCollectionDestOptions"},
    {"DestController", "MongoCollection", "MongoCollectionDestController"},
    {"DestSetContainUIPackage", "MongoCollection", "MongoCollectionsContainUIPackage"},
    {"DestSetContainOptions", "MongoCollection", "MongoCollectionsContainOptions"},
    {"DestSetContainController", "MongoCollection", "MongoCollectionsContainController"},
};

struct TWizardDlgRow {
    const char *DlgType;
    const char *ItemType;
    const char *ClassName;
};

const TWizardDlgRow WizardDlgs[] = {
    {"Source", "Table", "OpenTableDlg"},
    {"Source", "Query", "OpenQueryDlg"},
    {"SourceSet", "TableSet", "SelectSourceDBSchemaDlg"},
    {"Dest", "MongoCollection", "SetMongoCollectionDlg"},
    {"DestSet", "MongoCollectionSet", "DestMongoCollectionListDlg"},
};

template <class T> TConvertSessionObjectFactory::TModelConstructor ConstructorOf() {
    return [] { return std::make_unique<T>(); };
}

} // namespace

TBrackenlySessionObjectFactory::TBrackenlySessionObjectFactory() {
    Initialize();
}

void TBrackenlySessionObjectFactory::RegisterExtensions() {
    RegisterExtension(QStringLiteral(".uld"), QStringLiteral("TableToMongoCollection"));
    RegisterExtension(QStringLiteral(".ulq"), QStringLiteral("QueryToMongoCollection"));
    RegisterExtension(QStringLiteral(".uls"), QStringLiteral("TableSetToMongoCollection"));
    RegisterExtension(QStringLiteral(".ula"), QStringLiteral("TableSetToMongoCollectionSet"));
}

void TBrackenlySessionObjectFactory::RegisterSessionSettings() {
    const QString section = QStringLiteral("Convert");
    RegisterSessionSetting(QStringLiteral("TableToMongoCollection"),
                           {QStringLiteral("TableToCollectionSessions"),
                            QStringLiteral("Table To Collection Session(*.uld)|*.uld"), QStringLiteral("uld"),
                            section});
    RegisterSessionSetting(QStringLiteral("QueryToMongoCollection"),
                           {QStringLiteral("QueryToCollectionSessions"),
                            QStringLiteral("Query To Collection Session(*.ulq)|*.ulq"), QStringLiteral("ulq"),
                            section});
    RegisterSessionSetting(QStringLiteral("TableSetToMongoCollectionSet"),
                           {QStringLiteral("TablesToCollectionsSessions"),
                            QStringLiteral("Tables To Collections Session(*.ula)|*.ula"),
                            QStringLiteral("ula"), section});
    RegisterSessionSetting(QStringLiteral("TableSetToMongoCollection"),
                           {QStringLiteral("SimilarTablesToCollectionSessions"),
                            QStringLiteral("Similar Tables To 1 Collection Session(*.uls)|*.uls"),
                            QStringLiteral("uls"), section});
}

void TBrackenlySessionObjectFactory::RegisterForms() {}

void TBrackenlySessionObjectFactory::RegisterClasses() {
    for (const TClassRow &row : SourceClasses)
        RegisterSourceClass(QString::fromLatin1(row.ItemType), QString::fromLatin1(row.Role),
                            QString::fromLatin1(row.ClassName));
    for (const TClassRow &row : DestClasses)
        RegisterDestClass(QString::fromLatin1(row.ItemType), QString::fromLatin1(row.Role),
                          QString::fromLatin1(row.ClassName));
    // The option classes among them can be created by name at once; the
    // window classes are entered by the window library when the window starts.
    RegisterModelClass(QStringLiteral("TableSourceOptions"), ConstructorOf<TTableSourceOptions>());
    RegisterModelClass(QStringLiteral("QuerySourceOptions"), ConstructorOf<TQuerySourceOptions>());
    RegisterModelClass(QStringLiteral("SchemaChoiceOptions"), ConstructorOf<TSchemaChoiceOptions>());
    RegisterModelClass(QStringLiteral("MongoCollectionDestOptions"),
                       ConstructorOf<TMongoCollectionDestOptions>());
    RegisterModelClass(QStringLiteral("MongoCollectionsContainOptions"),
                       ConstructorOf<TMongoCollectionsContainOptions>());
}

QString TBrackenlySessionObjectFactory::WizardDlgClassName(const QString &itemType,
                                                           const QString &dlgType) const {
    for (const TWizardDlgRow &row : WizardDlgs)
        if (dlgType == QLatin1String(row.DlgType) && itemType == QLatin1String(row.ItemType))
            return QString::fromLatin1(row.ClassName);
    return TConvertSessionObjectFactory::WizardDlgClassName(itemType, dlgType);
}

std::unique_ptr<TItemMapSourceColumnOptions>
TBrackenlySessionObjectFactory::NewItemMapSourceColumnOptions(const QString & /*sourceType*/) {
    return std::make_unique<TTableItemMapSourceColumnOptions>();
}

std::unique_ptr<TItemMapDestColumnOptions>
TBrackenlySessionObjectFactory::NewItemMapDestColumnOptions(const QString & /*destType*/) {
    return std::make_unique<TMongoCollectionItemMapDestColumnOptions>();
}

std::unique_ptr<QObject> TBrackenlySessionObjectFactory::NewItemMapSourceColumnController() {
    return CreateWindowByName(QStringLiteral("TableItemMapSourceColumnController"));
}

std::unique_ptr<QObject> TBrackenlySessionObjectFactory::NewItemMapDestColumnController() {
    return CreateWindowByName(QStringLiteral("MongoCollectionItemMapDestColumnController"));
}

std::unique_ptr<QObject> TBrackenlySessionObjectFactory::NewItemMapFieldsConfigColumnController() {
    return CreateWindowByName(QStringLiteral("MongoCollectionItemMapFiledsConfigColumnController"));
}

std::unique_ptr<QObject>
TBrackenlySessionObjectFactory::NewFieldMapController(const TConvertTypeOptions &options) {
    if (options.IsNToN())
        return FrameworkFieldMapController(options);
    TClassCreateArgs args;
    args.ConvertTypeOptions = &options;
    return CreateWindowByName(QStringLiteral("MongoCollectionFieldMapController"), args);
}
