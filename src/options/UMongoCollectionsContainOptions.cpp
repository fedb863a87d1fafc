/*
 * Treats the connected MongoDB database as the container of a many-collection destination. It
 * keeps one load type shared by every collection and a list of existing collection names, read at
 * construction and again on Refresh. ConfigDestOptions turns one item's destination name into the
 * settings of a single collection destination. IsNewItem answers from the cached list, so its
 * answer reflects the server only as of the last load.
 */
#include "options/UMongoCollectionsContainOptions.h"

#include "mongo/UMongoNames.h"
#include "options/UDestAccess.h"
#include "options/UMongoCollectionDestOptions.h"
#include "platform/UMyIniFile.h"

TMongoCollectionsContainOptions::TMongoCollectionsContainOptions()
    : FExistingCollections(TDestAccess::Current().CollectionNames()) {}

void TMongoCollectionsContainOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("LoadType"), FLoadType);
}

void TMongoCollectionsContainOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    FLoadType = ini.ReadString(section, QStringLiteral("LoadType"));
}

bool TMongoCollectionsContainOptions::SameAs(const TDataConvertModel &other) const {
    return FLoadType == CastTo<TMongoCollectionsContainOptions>(other).FLoadType;
}

void TMongoCollectionsContainOptions::Refresh() {
    FExistingCollections = TDestAccess::Current().CollectionNames();
}

void TMongoCollectionsContainOptions::ConfigDestOptions(TDestOptions &destOptions,
                                                        const TReferableItems &items) {
    // destOptions must be a collection destination; an object of any other class raises
    // EInvalidCast.
    auto &collection = CastOrRaise<TMongoCollectionDestOptions>(&destOptions);
    // The name is passed through LegalItemName before it is stored, the same step
    // DestinationProblem applies when it checks names ahead of a run.
    collection.SetCollection(LegalItemName(items.DestName));
    collection.SetLoadType(FLoadType);
    // Fields are cleared so the previous item's field list does not carry over; Refresh then loads
    // the new collection's fields, or leaves none when the name is refused.
    collection.ClearDestFields();
    collection.Refresh();
}

QString TMongoCollectionsContainOptions::ItemNameProblem(const QString &name) const {
    return TMongoNames::CollectionNameProblem(name);
}

bool TMongoCollectionsContainOptions::IsNewItem(const QString &name) const {
    // Case is ignored, so "Orders" counts as existing when "orders" is in the list.
    return !FExistingCollections.contains(name, Qt::CaseInsensitive);
}

QString TMongoCollectionsContainOptions::ContainerName() const {
    return TDestAccess::Current().DatabaseName();
}
