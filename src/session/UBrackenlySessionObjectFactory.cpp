/*
 * Fills the base conversion factory with this product's choices: four file extensions mapped to
 * session type names, a setting for each of those names, and an option class for each item type
 * and role. Source and destination registrations come from two static tables of Latin-1 strings.
 * Each class name in those tables also gets a RegisterModelClass entry that constructs it.
 * Item-map column options do not depend on the type asked for: sources always get table column
 * options and destinations always get Mongo collection column options.
 */
#include "session/UBrackenlySessionObjectFactory.h"

#include "mapping/UMongoCollectionItemMapDestColumnOptions.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/UMongoCollectionsContainOptions.h"
#include "options/UQuerySourceOptions.h"
#include "options/USchemaChoiceOptions.h"
#include "options/UTableItemMapSourceColumnOptions.h"
#include "options/UTableSourceOptions.h"

namespace {

// One registration: the option role, the item type it applies to, and the option class name. Kept
// as C strings and turned into QString only when registered.
struct TClassRow {
    const char *Role;
    const char *ItemType;
    const char *ClassName;
};

// The option class of each source and destination item type. The
// "_Origin" item types edit a source itself; the plain ones are what a
// one-item session reads.
const TClassRow SourceClasses[] = {
    {"SourceOptions", "Table_Origin", "TableSourceOptions"},
    {"SourceOptions", "Query_Origin", "QuerySourceOptions"},
    {"SourceOptions", "Table", "TableSourceOptions"},
    {"SourceOptions", "Query", "QuerySourceOptions"},
    {"SourceSetChoiceOptions", "Table", "SchemaChoiceOptions"},
};

// Both destination roles belong to the one destination item type, MongoCollection.
const TClassRow DestClasses[] = {
    {"DestOptions", "MongoCollection", "MongoCollectionDestOptions"},
    {"DestSetContainOptions", "MongoCollection", "MongoCollectionsContainOptions"},
};

// Wraps default construction of T as a model constructor that returns a new unique_ptr each time
// it is called.
template <class T> TConvertSessionObjectFactory::TModelConstructor ConstructorOf() {
    return [] { return std::make_unique<T>(); };
}

} // namespace

TBrackenlySessionObjectFactory::TBrackenlySessionObjectFactory() {
    // Called from this constructor, so any virtual call Initialize makes resolves to this class's
    // overrides, not the base's.
    Initialize();
}

void TBrackenlySessionObjectFactory::RegisterExtensions() {
    // Each extension names a session type. The same four type names get their settings in
    // RegisterSessionSettings.
    RegisterExtension(QStringLiteral(".uld"), QStringLiteral("TableToMongoCollection"));
    RegisterExtension(QStringLiteral(".ulq"), QStringLiteral("QueryToMongoCollection"));
    RegisterExtension(QStringLiteral(".uls"), QStringLiteral("TableSetToMongoCollection"));
    RegisterExtension(QStringLiteral(".ula"), QStringLiteral("TableSetToMongoCollectionSet"));
}

void TBrackenlySessionObjectFactory::RegisterSessionSettings() {
    // All four sessions share the Convert section. Each setting gives a name, a file-dialog filter
    // in "description|pattern" form, the extension without its dot, and that section.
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

void TBrackenlySessionObjectFactory::RegisterClasses() {
    // Source registrations go by item type and role. One class can serve several item types:
    // TableSourceOptions serves both Table_Origin and Table.
    for (const TClassRow &row : SourceClasses)
        RegisterSourceClass(QString::fromLatin1(row.ItemType), QString::fromLatin1(row.Role),
                            QString::fromLatin1(row.ClassName));
    for (const TClassRow &row : DestClasses)
        RegisterDestClass(QString::fromLatin1(row.ItemType), QString::fromLatin1(row.Role),
                          QString::fromLatin1(row.ClassName));
    // These five names cover every class name used in SourceClasses and DestClasses.
    RegisterModelClass(QStringLiteral("TableSourceOptions"), ConstructorOf<TTableSourceOptions>());
    RegisterModelClass(QStringLiteral("QuerySourceOptions"), ConstructorOf<TQuerySourceOptions>());
    RegisterModelClass(QStringLiteral("SchemaChoiceOptions"), ConstructorOf<TSchemaChoiceOptions>());
    RegisterModelClass(QStringLiteral("MongoCollectionDestOptions"),
                       ConstructorOf<TMongoCollectionDestOptions>());
    RegisterModelClass(QStringLiteral("MongoCollectionsContainOptions"),
                       ConstructorOf<TMongoCollectionsContainOptions>());
}

std::unique_ptr<TItemMapSourceColumnOptions>
TBrackenlySessionObjectFactory::NewItemMapSourceColumnOptions(const QString & /*sourceType*/) {
    // The source type is not looked at, so every source gets table column options.
    return std::make_unique<TTableItemMapSourceColumnOptions>();
}

std::unique_ptr<TItemMapDestColumnOptions>
TBrackenlySessionObjectFactory::NewItemMapDestColumnOptions(const QString & /*destType*/) {
    // The destination type is not looked at, so every destination gets Mongo collection column
    // options.
    return std::make_unique<TMongoCollectionItemMapDestColumnOptions>();
}
