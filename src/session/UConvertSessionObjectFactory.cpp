/*
 * Keeps the conversion framework's registration tables and builds objects from them. Extensions
 * map to convert types, convert types to session file settings, (role, item type) pairs to class
 * names, and qualified class names to constructors. Creation by item type looks up a class name by
 * role, runs its registered constructor and checks the result's class with a dynamic cast.
 * Creation by kind picks one of three makers by the kind TConvertKinds reports for the options.
 * Loading a file reads its convert type, makes a session with the matching setting, then has the
 * session read the file; the tables stay empty until Initialize or the Register* calls fill them.
 */
#include "session/UConvertSessionObjectFactory.h"

#include "engine/ULogConvertOutputer.h"
#include "log/ULog.h"
#include "options/U1ItemDestSetOptions.h"
#include "options/U1ItemSourceSetOptions.h"
#include "options/U1To1ItemMapOptions.h"
#include "options/UConvertTypeOptions.h"
#include "options/UDestOptions.h"
#include "options/UDestSetContainOptions.h"
#include "options/UInvalidCast.h"
#include "options/UItemMapDestColumnOptions.h"
#include "options/UItemMapSourceColumnOptions.h"
#include "options/UNItemDestSetOptions.h"
#include "options/UNItemSourceSetOptions.h"
#include "options/UNTo1ItemMapOptions.h"
#include "options/UNToNItemMapOptions.h"
#include "options/USourceOptions.h"
#include "options/USourceSetChoiceOptions.h"
#include "platform/UExceptions.h"
#include "platform/UFolders.h"
#include "session/UConvertKind.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionExecutor.h"
#include "session/USessionFileReader.h"

#include <QFileInfo>

#include <array>

namespace {

// The published factory, not owned here; Instance throws while it is null, and a factory being
// destroyed clears it only if it is still the published one.
TConvertSessionObjectFactory *CurrentFactory = nullptr;

// The item type of each half of a convert type; the N-item set makers pass it in place of the full
// source or destination type.
QString SourceItemType(const TConvertTypeOptions &options) {
    return TConvertTypeOptions::ItemTypeOf(options.SourceType());
}

QString DestItemType(const TConvertTypeOptions &options) {
    return TConvertTypeOptions::ItemTypeOf(options.DestType());
}

// Linear scan with case-insensitive keys, so "Txt" and "TXT" match; the first match wins, and the
// pointer stays valid only while list is unchanged.
const QString *FindValue(const TConvertSessionObjectFactory::TNameValueList &list, const QString &name) {
    for (const auto &[key, value] : list)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return &value;
    return nullptr;
}

// Overwrites the value of the first case-insensitive match, keeping that entry's spelling and
// position; otherwise appends. Registration order is kept, and re-registering a key in other case
// never adds a duplicate.
void SetValue(TConvertSessionObjectFactory::TNameValueList &list, const QString &name, const QString &value) {
    for (auto &[key, old] : list)
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            old = value;
            return;
        }
    list.emplace_back(name, value);
}

// Takes ownership of object. On a class mismatch the throw leaves object still owning it, so it is
// destroyed during unwinding; on success ownership passes to the typed pointer.
template <class T> std::unique_ptr<T> CastModel(std::unique_ptr<TDataConvertModel> object) {
    T *result = dynamic_cast<T *>(object.get());
    if (!result)
        throw EInvalidCast();
    // Released only after the check succeeds, so the object is never owned twice and never leaked.
    object.release();
    return std::unique_ptr<T>(result);
}

} // namespace

TConvertSessionObjectFactory::TConvertSessionObjectFactory() = default;

// Clears the published pointers only when this instance is the published one, so destroying an
// unpublished factory leaves another's registration in place.
TConvertSessionObjectFactory::~TConvertSessionObjectFactory() {
    if (CurrentFactory == this)
        SetInstance(nullptr);
}

TConvertSessionObjectFactory &TConvertSessionObjectFactory::Instance() {
    if (!CurrentFactory)
        throw EError(QStringLiteral("TConvertSessionObjectFactory not create."));
    return *CurrentFactory;
}

bool TConvertSessionObjectFactory::HasInstance() {
    return CurrentFactory != nullptr;
}

void TConvertSessionObjectFactory::SetInstance(TConvertSessionObjectFactory *factory) {
    CurrentFactory = factory;
    // Publishes the same object as the process-wide options factory, so option objects and
    // sessions reach one instance; passing null clears both.
    TOptionsObjectFactory::SetProcessWide(factory);
}

// Order is extensions, then session settings, then classes; each step is a pure virtual slot that
// the product subclass supplies.
void TConvertSessionObjectFactory::Initialize() {
    RegisterExtensions();
    RegisterSessionSettings();
    RegisterClasses();
}

// ---- tables ----

void TConvertSessionObjectFactory::RegisterExtension(const QString &extension, const QString &convertType) {
    // The extension includes its dot; registering it again in any case replaces its convert type
    // in place.
    SetValue(FExtensions, extension, convertType);
}

void TConvertSessionObjectFactory::RegisterSessionSetting(const QString &convertType,
                                                          const TSessionFileSetting &setting) {
    // A later setting for the same convert type replaces the earlier one; this key is
    // case-sensitive, unlike extensions and item types.
    FSettings[convertType] = setting;
}

void TConvertSessionObjectFactory::RegisterSourceClass(const QString &itemType, const QString &role,
                                                       const QString &className) {
    // Creates the role's list on first use; the role key is exact, while item types within a role
    // match case-insensitively.
    SetValue(FSourceClasses[role], itemType, className);
}

void TConvertSessionObjectFactory::RegisterDestClass(const QString &itemType, const QString &role,
                                                     const QString &className) {
    SetValue(FDestClasses[role], itemType, className);
}

void TConvertSessionObjectFactory::RegisterModelClass(const QString &className,
                                                      TModelConstructor constructor) {
    // Stored by qualified name, e.g. "Abc" goes under "UAbc.TAbc"; registering the same name again
    // replaces the constructor.
    FModelConstructors[QualifiedClassName(className)] = std::move(constructor);
}

// ---- lookups ----

QString TConvertSessionObjectFactory::LookupClass(const std::map<QString, TNameValueList> &table,
                                                  const QString &itemType, const QString &role,
                                                  const QString &operation, const QString &typeWord) const {
    // Both message parts are built up front so each of the two failures below names the operation,
    // the type word, the item type and the role.
    const QString where = QStringLiteral("TConvertSessionObjectFactory.") + operation;
    const QString what = QStringLiteral(" Error ") + typeWord + QStringLiteral("/ClassType: ") + itemType +
                         QLatin1Char('/') + role;
    // The role is matched exactly as a std::map key; an unknown role fails with "TryGetValue
    // False".
    const auto list = table.find(role);
    if (list == table.end())
        throw EError(where + QStringLiteral(" TryGetValue False") + what);
    QString key = itemType;
    // Csv and Tsv share the Txt classes. This test is case-sensitive, so "csv" is looked up as
    // itself, and FindValue then matches it case-insensitively against any "Csv" entry.
    if (key == QLatin1String("Csv") || key == QLatin1String("Tsv"))
        key = QStringLiteral("Txt");
    const QString *value = FindValue(list->second, key);
    // A registered but empty class name fails the same way as a missing one.
    if (!value || value->isEmpty())
        throw EError(where + QStringLiteral(" Result Empty") + what);
    return *value;
}

QString TConvertSessionObjectFactory::GetSourceTypeClass(const QString &itemType, const QString &role) const {
    return LookupClass(FSourceClasses, itemType, role, QStringLiteral("GetSourceTypeClass"),
                       QStringLiteral("SourceType"));
}

QString TConvertSessionObjectFactory::GetDestTypeClass(const QString &itemType, const QString &role) const {
    return LookupClass(FDestClasses, itemType, role, QStringLiteral("GetDestTypeClass"),
                       QStringLiteral("DestType"));
}

TSessionFileSetting TConvertSessionObjectFactory::SettingOf(const QString &convertType) const {
    const auto found = FSettings.find(convertType);
    // An unregistered convert type yields a default-constructed setting rather than an error.
    return found == FSettings.end() ? TSessionFileSetting{} : found->second;
}

QString TConvertSessionObjectFactory::ConvertTypeOfExtension(const QString &extension) const {
    const QString *value = FindValue(FExtensions, extension);
    // Case-insensitive and including the dot, e.g. ".TXT" finds an entry registered as ".txt"; no
    // match gives an empty string.
    return value ? *value : QString();
}

QStringList TConvertSessionObjectFactory::Extensions() const {
    QStringList result;
    for (const auto &entry : FExtensions)
        result.append(entry.first);
    return result;
}

QString TConvertSessionObjectFactory::QualifiedClassName(const QString &name) {
    // Example: "Abc" gives "UAbc.TAbc", the same form RegisterModelClass stores under.
    return QLatin1Char('U') + name + QStringLiteral(".T") + name;
}

QString TConvertSessionObjectFactory::OriginName(const QString &itemType) {
    return itemType + QStringLiteral("_Origin");
}

QString TConvertSessionObjectFactory::PluralWord(const QString &setType) {
    return TConvertTypeOptions::PluralWordOf(setType);
}

bool TConvertSessionObjectFactory::IsFileType(const QString &type) {
    // Exact, case-sensitive membership test; set variants such as "TxtSet" are not in the list.
    static const QStringList fileTypes = {
        QStringLiteral("Txt"),   QStringLiteral("Csv"), QStringLiteral("Tsv"),  QStringLiteral("Ini"),
        QStringLiteral("Excel"), QStringLiteral("Xml"), QStringLiteral("Json"), QStringLiteral("Rdf")};
    return fileTypes.contains(type);
}

// ---- creation by name ----

bool TConvertSessionObjectFactory::HasClassType(const QString &className) const {
    const QString qualified = QualifiedClassName(className);
    // Qualified the same way as registration, so callers pass the bare name.
    return FModelConstructors.count(qualified) > 0;
}

namespace {

// Logs before throwing, so the missing name reaches the log even if a caller catches the exception
// quietly.
[[noreturn]] void RaiseClassNotFound(const QString &qualifiedName) {
    const QString message = QStringLiteral("Can not find class type: ") + qualifiedName;
    TLog::GetLogger().Error(message);
    throw EClassNotFound(message);
}

} // namespace

std::unique_ptr<TDataConvertModel>
TConvertSessionObjectFactory::CreateModelByName(const QString &className) const {
    const QString qualified = QualifiedClassName(className);
    const auto found = FModelConstructors.find(qualified);
    if (found == FModelConstructors.end())
        RaiseClassNotFound(qualified);
    // Each call runs the constructor anew and hands the caller a fresh object to own.
    return found->second();
}

template <class T>
std::unique_ptr<T> TConvertSessionObjectFactory::NewSourceModel(const QString &itemType,
                                                                const QString &role) {
    // Three steps, each able to throw: class-name lookup (EError), constructor lookup
    // (EClassNotFound) and the class check (EInvalidCast).
    return CastModel<T>(CreateModelByName(GetSourceTypeClass(itemType, role)));
}

template <class T>
std::unique_ptr<T> TConvertSessionObjectFactory::NewDestModel(const QString &itemType, const QString &role) {
    return CastModel<T>(CreateModelByName(GetDestTypeClass(itemType, role)));
}

// ---- creation by item type ----

std::unique_ptr<TSourceOptions> TConvertSessionObjectFactory::NewSourceOptions(const QString &itemType) {
    return NewSourceModel<TSourceOptions>(itemType, QStringLiteral("SourceOptions"));
}

std::unique_ptr<TSourceSetChoiceOptions>
TConvertSessionObjectFactory::NewSourceSetChoiceOptions(const QString &itemType) {
    return NewSourceModel<TSourceSetChoiceOptions>(itemType, QStringLiteral("SourceSetChoiceOptions"));
}

std::unique_ptr<TDestOptions> TConvertSessionObjectFactory::NewDestOptions(const QString &itemType) {
    return NewDestModel<TDestOptions>(itemType, QStringLiteral("DestOptions"));
}

std::unique_ptr<TDestSetContainOptions>
TConvertSessionObjectFactory::NewDestSetContainOptions(const QString &itemType) {
    return NewDestModel<TDestSetContainOptions>(itemType, QStringLiteral("DestSetContainOptions"));
}

std::unique_ptr<TDataConvertModel>
TConvertSessionObjectFactory::NewFileExportOptions(const QString &itemType) {
    // No cast here: the caller gets the base model type, whatever class is registered for this
    // role.
    return CreateModelByName(GetDestTypeClass(itemType, QStringLiteral("FileExportOptions")));
}

// ---- creation by session kind ----

void TConvertSessionObjectFactory::RaiseKindError(const QString &operation,
                                                  const TConvertTypeOptions &options) {
    // The message includes the options' description so the unsupported combination is visible in
    // the error.
    throw EError(QStringLiteral("TConvertSessionObjectFactory.") + operation +
                 QStringLiteral(" Error ConvertTypeOptions: ") + options.GetDescription());
}

namespace {

// A plain function pointer; the captureless lambdas in the tables below convert to it.
template <class T>
using TKindMaker = std::unique_ptr<T> (*)(const TConvertTypeOptions &, TConvertSessionObjectFactory &);

// One maker per kind: one-to-one, many-to-one, many-to-many.
template <class T> using TKindMakers = std::array<TKindMaker<T>, 3>;

// Indexed by the numeric value of TConvertKind, so entry order must follow that enum. One-to-one
// gets the full source type; the N kinds get the item type plus a set-type word.
const TKindMakers<TSourceSetOptions> SourceSetMakers = {
    [](const TConvertTypeOptions &o, TConvertSessionObjectFactory &f) -> std::unique_ptr<TSourceSetOptions> {
        return std::make_unique<T1ItemSourceSetOptions>(o.SourceType(), f);
    },
    [](const TConvertTypeOptions &o, TConvertSessionObjectFactory &f) -> std::unique_ptr<TSourceSetOptions> {
        return std::make_unique<TNItemSourceSetOptions>(SourceItemType(o), QStringLiteral("SetTypeNTo1"), f);
    },
    [](const TConvertTypeOptions &o, TConvertSessionObjectFactory &f) -> std::unique_ptr<TSourceSetOptions> {
        return std::make_unique<TNItemSourceSetOptions>(SourceItemType(o), QStringLiteral("SetTypeNToN"), f);
    },
};

// Many-to-one still writes to a single-item destination; only many-to-many gets an N-item
// destination set.
const TKindMakers<TDestSetOptions> DestSetMakers = {
    [](const TConvertTypeOptions &o, TConvertSessionObjectFactory &f) -> std::unique_ptr<TDestSetOptions> {
        return std::make_unique<T1ItemDestSetOptions>(o.DestType(), f);
    },
    [](const TConvertTypeOptions &o, TConvertSessionObjectFactory &f) -> std::unique_ptr<TDestSetOptions> {
        return std::make_unique<T1ItemDestSetOptions>(o.DestType(), f);
    },
    [](const TConvertTypeOptions &o, TConvertSessionObjectFactory &f) -> std::unique_ptr<TDestSetOptions> {
        return std::make_unique<TNItemDestSetOptions>(DestItemType(o), f);
    },
};

// Only the many-to-many map needs the options and the factory.
const TKindMakers<TItemMapOptions> ItemMapMakers = {
    [](const TConvertTypeOptions &, TConvertSessionObjectFactory &) -> std::unique_ptr<TItemMapOptions> {
        return std::make_unique<T1To1ItemMapOptions>();
    },
    [](const TConvertTypeOptions &, TConvertSessionObjectFactory &) -> std::unique_ptr<TItemMapOptions> {
        return std::make_unique<TNTo1ItemMapOptions>();
    },
    [](const TConvertTypeOptions &o, TConvertSessionObjectFactory &f) -> std::unique_ptr<TItemMapOptions> {
        return std::make_unique<TNToNItemMapOptions>(o, f);
    },
};

} // namespace

template <class T>
std::unique_ptr<T> TConvertSessionObjectFactory::NewForKind(const TKindMakers<T> &makers,
                                                            const QString &operation,
                                                            const TConvertTypeOptions &options) {
    // None raises; any other kind is cast to an index into the three-entry array, so the remaining
    // kinds must have the values 0 to 2.
    const TConvertKind kind = TConvertKinds::KindOf(options);
    if (kind == TConvertKind::None)
        RaiseKindError(operation, options);
    return makers[static_cast<std::size_t>(kind)](options, *this);
}

std::unique_ptr<TSourceSetOptions>
TConvertSessionObjectFactory::NewSourceSetOptions(const TConvertTypeOptions &o) {
    return NewForKind(SourceSetMakers, QStringLiteral("NewSourceSetOptions"), o);
}

std::unique_ptr<TDestSetOptions>
TConvertSessionObjectFactory::NewDestSetOptions(const TConvertTypeOptions &o) {
    return NewForKind(DestSetMakers, QStringLiteral("NewDestSetOptions"), o);
}

std::unique_ptr<TItemMapOptions>
TConvertSessionObjectFactory::NewItemMapOptions(const TConvertTypeOptions &o) {
    return NewForKind(ItemMapMakers, QStringLiteral("NewItemMapOptions"), o);
}

// ---- sessions ----

std::unique_ptr<TConvertSession>
TConvertSessionObjectFactory::NewSession(std::unique_ptr<TConvertTypeOptions> options) {
    // Read before options is moved below. Example: an empty convert type with source "Txt" and
    // destination "Excel" becomes "TxtToExcel", but only for the setting lookup; options keeps its
    // empty convert type.
    QString convertType = options->ConvertType();
    // A kind read from an old section may name only its two halves.
    if (convertType.isEmpty() && !options->SourceType().isEmpty() && !options->DestType().isEmpty())
        convertType = options->SourceType() + QStringLiteral("To") + options->DestType();
    const TSessionFileSetting setting = SettingOf(convertType);
    auto session = std::make_unique<TConvertSession>(*this, std::move(options));
    // The setting is applied after construction, once the session owns the options.
    session->ApplySetting(setting);
    return session;
}

std::unique_ptr<TSessionExecutor> TConvertSessionObjectFactory::NewExecutor() {
    return std::make_unique<TConvertSessionExecutor>();
}

// The session file name is ignored; output goes only to the log file.
std::unique_ptr<TOutputer> TConvertSessionObjectFactory::NewOutputer(const QString & /*sessionFileName*/,
                                                                     const QString &logFileName) {
    auto outputer = std::make_unique<TLogConvertOutputer>();
    outputer->SetLogFileName(logFileName);
    return outputer;
}

bool TConvertSessionObjectFactory::IsSessionFile(const QString &fileName) const {
    // The suffix is the text after the last dot, e.g. "a.b.ses" gives "ses". The comparison below
    // is exact and case-sensitive, unlike ConvertTypeOfExtension.
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return false;
    const QString extension = QLatin1Char('.') + suffix;
    for (const auto &entry : FExtensions)
        if (entry.first == extension)
            return true;
    return false;
}

std::unique_ptr<TTaskSession> TConvertSessionObjectFactory::LoadSession(const QString &fileName) {
    // The convert type comes from the file's own section when it names one, else from the
    // extension table through this callback.
    auto options = TSessionFileReader::ReadConvertType(
        fileName, [this](const QString &extension) { return ConvertTypeOfExtension(extension); });
    std::unique_ptr<TConvertSession> session = NewSession(std::move(options));
    // The file is read only after NewSession has applied the kind's setting.
    session->LoadFromFile(fileName);
    return session;
}
