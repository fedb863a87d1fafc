/*
 * Holds a session's convert type and the source and destination types split from it, writes all
 * four strings as keys of one session-file section and reads them back, and classifies the pair by
 * whether each side names a set. The static helpers split names as plain text. For example,
 * "TableToMongoCollection" gives "Table" and "MongoCollection", and "TableSet" gives the item type
 * "Table".
 */
#include "options/UConvertTypeOptions.h"

#include "platform/UMyIniFile.h"

namespace {
// The search is case-sensitive, and only the first occurrence splits a convert type.
const QString ToWord = QStringLiteral("To");
// A side whose type contains this text, such as "TableSet", counts as a set of items.
const QString SetWord = QStringLiteral("Set");
} // namespace

TConvertTypeOptions::TConvertTypeOptions(const QString &convertType)
    : FConvertType(convertType), FSourceType(SourceTypeOf(convertType)), FDestType(DestTypeOf(convertType)) {}

void TConvertTypeOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("ConvertType"), FConvertType);
    ini.WriteString(section, QStringLiteral("SourceType"), FSourceType);
    ini.WriteString(section, QStringLiteral("DestType"), FDestType);
    ini.WriteString(section, QStringLiteral("SourceStoreType"), FSourceStoreType);
}

// Every field is overwritten from the section, so none keeps the value it had before the load.
void TConvertTypeOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    FConvertType = ini.ReadString(section, QStringLiteral("ConvertType"));
    FSourceType = ini.ReadString(section, QStringLiteral("SourceType"));
    FDestType = ini.ReadString(section, QStringLiteral("DestType"));
    FSourceStoreType = ini.ReadString(section, QStringLiteral("SourceStoreType"));
}

bool TConvertTypeOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TConvertTypeOptions>(other);
    return FConvertType == o.FConvertType && FSourceType == o.FSourceType && FDestType == o.FDestType &&
           FSourceStoreType == o.FSourceStoreType;
}

QString TConvertTypeOptions::GetDescription() const {
    return QStringLiteral("ConvertType: %1, SourceType: %2, DestType: %3, SourceStoreType: %4")
        .arg(FConvertType, FSourceType, FDestType, FSourceStoreType);
}

// Filling empty sides keeps the copy's split consistent with ConvertType. With SourceType empty
// and ConvertType "TableToMongoCollection", the copy gets SourceType "Table". Non-empty sides are
// copied as they stand.
std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::Clone() const {
    auto copy = std::make_unique<TConvertTypeOptions>();
    copy->FConvertType = FConvertType;
    copy->FSourceType = FSourceType.isEmpty() ? SourceTypeOf(FConvertType) : FSourceType;
    copy->FDestType = FDestType.isEmpty() ? DestTypeOf(FConvertType) : FDestType;
    copy->FSourceStoreType = FSourceStoreType;
    return copy;
}

// A source that is not a set paired with a set destination answers false here and in both checks
// below.
bool TConvertTypeOptions::Is1To1() const {
    return !FSourceType.contains(SetWord) && !FDestType.contains(SetWord);
}

bool TConvertTypeOptions::IsNTo1() const {
    return FSourceType.contains(SetWord) && !FDestType.contains(SetWord);
}

bool TConvertTypeOptions::IsNToN() const {
    return FSourceType.contains(SetWord) && FDestType.contains(SetWord);
}

// For "TableSetToMongoCollectionSet", at is 8 and the result is "TableSet".
QString TConvertTypeOptions::SourceTypeOf(const QString &convertType) {
    const qsizetype at = convertType.indexOf(ToWord);
    return at < 0 ? QString() : convertType.left(at);
}

// The same example gives mid(10), which is "MongoCollectionSet".
QString TConvertTypeOptions::DestTypeOf(const QString &convertType) {
    const qsizetype at = convertType.indexOf(ToWord);
    return at < 0 ? QString() : convertType.mid(at + ToWord.size());
}

// A type without "Set" comes back unchanged, so "Table" maps to itself, and "MongoCollectionSet"
// gives "MongoCollection".
QString TConvertTypeOptions::ItemTypeOf(const QString &setType) {
    const qsizetype at = setType.indexOf(SetWord);
    return at < 0 ? setType : setType.left(at);
}

// The matches are exact and case-sensitive, so every other set type is counted as files.
QString TConvertTypeOptions::PluralWordOf(const QString &setType) {
    if (setType == QLatin1String("TableSet"))
        return QStringLiteral("tables");
    if (setType == QLatin1String("MongoCollectionSet"))
        return QStringLiteral("collections");
    return QStringLiteral("files");
}
