/*
 * A many-item destination that hands persistence, comparison, refresh and its display name to a
 * container object, which the factory makes for the item type. The shared DestOptions is set up by
 * ConfigItem for one item at a time.
 */
#include "options/UNItemDestSetOptions.h"

#include "options/UOptionsObjectFactory.h"

TNItemDestSetOptions::TNItemDestSetOptions(const QString &itemType, TOptionsObjectFactory &factory)
    : TDestSetOptions(itemType, factory), FContainOptions(factory.NewDestSetContainOptions(itemType)) {}

TNItemDestSetOptions::~TNItemDestSetOptions() = default;

void TNItemDestSetOptions::SaveToFile(const QString &fileName, const QString &section) {
    FContainOptions->SaveToFile(fileName, section);
}

void TNItemDestSetOptions::LoadFromFile(const QString &fileName, const QString &section) {
    FContainOptions->LoadFromFile(fileName, section);
}

bool TNItemDestSetOptions::SameAs(const TDataConvertModel &other) const {
    // Only the container options are compared; DestOptions is left out because it is re-pointed
    // for each item.
    return FContainOptions->SameAs(*CastTo<TNItemDestSetOptions>(other).FContainOptions);
}

void TNItemDestSetOptions::Refresh() {
    FContainOptions->Refresh();
}

void TNItemDestSetOptions::ConfigItem(const TReferableItems &items) {
    // The container first writes the item's name and settings into DestOptions; only after that
    // can Refresh read the destination under that name.
    FContainOptions->ConfigDestOptions(DestOptions(), items);
    DestOptions().Refresh();
}

QString TNItemDestSetOptions::DisplayName() const {
    return FContainOptions->ContainerName();
}
