/*
 * A source set of many tables from one schema. A choice object made by the factory records which
 * tables take part, and SourceOptions is a template pointed at one table at a time. Loading reads
 * the template's column settings always for SetTypeNTo1, but for SetTypeNToN only when the file
 * contains them, then points the template at the first chosen table. ConfigItem does the same for
 * any index, and name lookups are delegated to the choice.
 */
#include "options/UNItemSourceSetOptions.h"

#include "options/UOptionsObjectFactory.h"
#include "platform/UExceptions.h"
#include "platform/UFolders.h"

namespace {
// The two set types, compared case-sensitively with FSetType.
const QString SetTypeNTo1 = QStringLiteral("SetTypeNTo1");
const QString SetTypeNToN = QStringLiteral("SetTypeNToN");
} // namespace

TNItemSourceSetOptions::TNItemSourceSetOptions(const QString &itemType, const QString &setType,
                                               TOptionsObjectFactory &factory)
    : TSourceSetOptions(itemType, factory), FSetType(setType),
      FChoiceOptions(factory.NewSourceSetChoiceOptions(itemType)) {
    SourceOptions().SetSetType(setType);
}

TNItemSourceSetOptions::~TNItemSourceSetOptions() = default;

void TNItemSourceSetOptions::SaveToFile(const QString &fileName, const QString &section) {
    // The choice and the template write into the same section of the same file.
    FChoiceOptions->SaveToFile(fileName, section);
    SourceOptions().SaveToFile(fileName, section);
}

void TNItemSourceSetOptions::LoadFromFile(const QString &fileName, const QString &section) {
    FChoiceOptions->LoadFromFile(fileName, section);
    // A many-to-many session keeps per-table column maps of its own; the
    // template's column keys are only read when the file has them.
    if (FSetType == SetTypeNTo1 || ReadFileText(FullPath(fileName)).contains(QLatin1String("MapColumns=")))
        SourceOptions().LoadFromFile(fileName, section);
    // With no table chosen there is nothing to point the template at. SetTypeNTo1 raises an error
    // such as "[Source] SelectedItems: no table is selected", while SetTypeNToN returns and leaves
    // the template unpointed.
    if (FChoiceOptions->ItemCount() == 0) {
        // Similar tables need one table to take the columns from; a
        // many-to-many session saved without items is merely empty.
        if (FSetType == SetTypeNTo1)
            throw EError(QStringLiteral("[%1] SelectedItems: no table is selected").arg(section));
        return;
    }
    // The first chosen table supplies the template's table, and Refresh then reads that table.
    SourceOptions().SetItemName(FChoiceOptions->FirstItem());
    SourceOptions().Refresh();
}

bool TNItemSourceSetOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TNItemSourceSetOptions>(other);
    return FChoiceOptions->SameAs(*o.FChoiceOptions) && SourceOptions().SameAs(o.SourceOptions());
}

void TNItemSourceSetOptions::Refresh() {
    // Only the choice is refreshed; the template is refreshed when ConfigItem points it at a
    // table.
    FChoiceOptions->Refresh();
}

void TNItemSourceSetOptions::AfterConvert(const QStringList &succeededItems) {
    FChoiceOptions->AfterConvert(succeededItems);
}

void TNItemSourceSetOptions::ConfigItem(int index) {
    // The choice points the template at table index. For SetTypeNToN without per-table column
    // mapping, the selection is cleared so that columns chosen for the previous table do not carry
    // over; Refresh then reads the new table.
    FChoiceOptions->ConfigSourceOptions(SourceOptions(), index);
    if (FSetType == SetTypeNToN && !SourceOptions().MapColumns())
        SourceOptions().ClearSelection();
    SourceOptions().Refresh();
}

int TNItemSourceSetOptions::ItemCount() const {
    return FChoiceOptions->ItemCount();
}

QString TNItemSourceSetOptions::DisplayName() const {
    return FChoiceOptions->SchemaName();
}

// These delegate to the choice; TNToNItemMapOptions uses IndexOfItem to find a table by name and
// MakeDestName to name a collection that is to be created.
int TNItemSourceSetOptions::IndexOfItem(const QString &name) const {
    return FChoiceOptions->IndexOfItem(name);
}

QStringList TNItemSourceSetOptions::ItemNames() const {
    return FChoiceOptions->ItemNames();
}

QString TNItemSourceSetOptions::MakeDestName(const QString &sourceName) const {
    return FChoiceOptions->MakeDestName(sourceName);
}
