/*
 * Maps each chosen source table to a destination of its own through one item list, which this
 * object owns and shares by pointer with the source and destination column options. A run counts
 * only selected items, and PrepareItem turns a selected position into a list position, points the
 * source template at that table, settles the destination name and configures the destination set.
 * DestinationProblem repeats the same naming without contacting any server, to catch refused or
 * colliding names before a run. SetSourceSet and SetDestSet must be called before PrepareItem.
 */
#include "options/UNToNItemMapOptions.h"

#include "log/ULog.h"
#include "options/UConvertTypeOptions.h"
#include "options/UDestSetOptions.h"
#include "options/UNItemDestSetOptions.h"
#include "options/UNItemSourceSetOptions.h"
#include "options/UOptionsObjectFactory.h"
#include "platform/UExceptions.h"

#include <QHash>

#include <algorithm>

namespace {
// Destination text meaning the collection is to be made, matched in any case; the name then comes
// from the source set's MakeDestName.
const QString ToBeCreated = QStringLiteral("To Be Created");
} // namespace

TNToNItemMapOptions::TNToNItemMapOptions(const TConvertTypeOptions &convertTypeOptions,
                                         TOptionsObjectFactory &factory)
    : FSourceColumnOptions(factory.NewItemMapSourceColumnOptions(convertTypeOptions.SourceType())),
      FDestColumnOptions(factory.NewItemMapDestColumnOptions(convertTypeOptions.DestType())) {
    // Both column options work on FItems itself rather than a copy, so a change made through
    // either one is seen by the other and by this map.
    FSourceColumnOptions->SetItems(&FItems);
    FDestColumnOptions->SetItems(&FItems);
}

TNToNItemMapOptions::~TNToNItemMapOptions() = default;

void TNToNItemMapOptions::SaveToFile(const QString &fileName, const QString &section) {
    FSourceColumnOptions->SaveToFile(fileName, section);
    FDestColumnOptions->SaveToFile(fileName, section);
}

void TNToNItemMapOptions::LoadFromFile(const QString &fileName, const QString &section) {
    FSourceColumnOptions->LoadFromFile(fileName, section);
    FDestColumnOptions->LoadFromFile(fileName, section);
}

bool TNToNItemMapOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TNToNItemMapOptions>(other);
    // The source column options are left out, since their SameAs always returns true.
    return FItems == o.FItems && FDestColumnOptions->SameAs(*o.FDestColumnOptions);
}

void TNToNItemMapOptions::SetSourceSet(TSourceSetOptions *sourceSet) {
    TItemMapOptions::SetSourceSet(sourceSet);
    // The set pointers are passed on so that both column options see the same sets as this map.
    FSourceColumnOptions->SetSourceSet(sourceSet);
    FDestColumnOptions->SetSourceSet(sourceSet);
}

void TNToNItemMapOptions::SetDestSet(TDestSetOptions *destSet) {
    TItemMapOptions::SetDestSet(destSet);
    FSourceColumnOptions->SetDestSet(destSet);
    FDestColumnOptions->SetDestSet(destSet);
}

int TNToNItemMapOptions::ItemCount() const {
    // Only selected items count: for the items [selected, unselected, selected], ItemCount is 2.
    return static_cast<int>(std::count_if(FItems.cbegin(), FItems.cend(),
                                          [](const TItemMapItem &item) { return item.Selected; }));
}

int TNToNItemMapOptions::GetOriginIndex(int index) const {
    // Counts selected items while walking the list: for [selected, unselected, selected,
    // selected], index 1 gives list position 2 and index 2 gives position 3. An index at or beyond
    // the selected count raises EError naming the index.
    int selected = -1;
    for (qsizetype i = 0; i < FItems.size(); ++i) {
        if (FItems.at(i).Selected && ++selected == index)
            return static_cast<int>(i);
    }
    throw EError(QStringLiteral("TNToNItemMapOptions.GetOriginIndex(%1)").arg(index));
}

bool TNToNItemMapOptions::PrepareItem(int index) {
    const int origin = GetOriginIndex(index);
    const QString sourceName = FItems.at(origin).SourceName;
    // The destination name is taken from the destination column options by list position, not from
    // the item's DestName.
    QString destName = FDestColumnOptions->DestNameAt(origin);

    // The source set must be a TNItemSourceSetOptions, otherwise EInvalidCast is raised; the
    // template is pointed at the table before ApplyItemMap runs at the end.
    auto &sourceSet = CastOrRaise<TNItemSourceSetOptions>(SourceSet());
    sourceSet.ConfigItem(sourceSet.IndexOfItem(sourceName));

    if (destName.compare(ToBeCreated, Qt::CaseInsensitive) == 0)
        destName = sourceSet.MakeDestName(sourceName);
    // If ResolveDestName fails, the error is logged and the item continues with the unresolved
    // name.
    try {
        destName = FDestColumnOptions->ResolveDestName(destName);
    } catch (const EError &e) {
        TLog::GetLogger().Error(QStringLiteral("TNToNItemMapOptions.PrepareItem ResolveDestName ") +
                                destName + QStringLiteral(": ") + e.Message());
    }
    // After the run an item that was "To Be Created" names the collection made for it.
    FItems[origin].DestName = destName;

    // The destination set configures DestOptions for this source and destination pair; marking it
    // prepared and then applying the item's column map completes the item.
    DestSet()->ConfigItem(TReferableItems{sourceName, destName});
    DestSet()->DestOptions().SetPrepared(true);
    FDestColumnOptions->ApplyItemMap(sourceName);
    // Always false, because no destination is shared between items, so no item closes a group.
    return false;
}

// The names PrepareItem will give, without asking any server.
QString TNToNItemMapOptions::DestinationProblem() const {
    // When the sets are not the many-item kinds, nothing is checked and no problem is reported.
    const auto *sourceSet = dynamic_cast<const TNItemSourceSetOptions *>(SourceSet());
    const auto *destSet = dynamic_cast<const TNItemDestSetOptions *>(DestSet());
    if (!sourceSet || !destSet)
        return {};
    const TDestSetContainOptions &container = destSet->ContainOptions();
    QHash<QString, QString> sourceOfDest;
    for (int index = 0; index < ItemCount(); ++index) {
        const int origin = GetOriginIndex(index);
        const TItemMapItem &item = FItems.at(origin);
        QString destName = FDestColumnOptions->DestNameAt(origin);
        if (destName.compare(ToBeCreated, Qt::CaseInsensitive) == 0)
            destName = sourceSet->MakeDestName(item.SourceName);
        // The legal form is checked because that is the form ConfigDestOptions stores; two made
        // names that become equal after LegalItemName are reported as a collision.
        destName = container.LegalItemName(destName);
        const QString problem = container.ItemNameProblem(destName);
        if (!problem.isEmpty())
            return QStringLiteral("Item \"%1\": %2").arg(item.SourceName, problem);
        // sourceOfDest records which item first claimed each name; the lookup matches names
        // exactly, including case.
        const auto earlier = sourceOfDest.constFind(destName);
        if (earlier != sourceOfDest.cend())
            return QStringLiteral("Items \"%1\" and \"%2\" would both write into \"%3\"; map one of them to "
                                  "another destination")
                .arg(earlier.value(), item.SourceName, destName);
        sourceOfDest.insert(destName, item.SourceName);
    }
    return {};
}

QStringList TNToNItemMapOptions::UnmappedItems() const {
    const auto *sourceSet = dynamic_cast<const TNItemSourceSetOptions *>(SourceSet());
    if (!sourceSet)
        return {};
    QStringList unmapped;
    for (const QString &name : sourceSet->ChoiceOptions().ItemNames()) {
        // An item counts as mapped when any entry names it, whether that entry is selected or not;
        // the comparison is case-sensitive.
        const bool mapped = std::any_of(FItems.cbegin(), FItems.cend(), [&name](const TItemMapItem &item) {
            return item.SourceName == name;
        });
        if (!mapped)
            unmapped << name;
    }
    return unmapped;
}

void TNToNItemMapOptions::AfterItem(int index) {
    // The selected index is passed on, not the list position that PrepareItem used.
    FDestColumnOptions->AfterItem(index);
}
