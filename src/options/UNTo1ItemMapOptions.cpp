/*
 * Maps many source tables into one shared destination. It stores nothing and prepares each item by
 * marking its position within the run.
 */
#include "options/UNTo1ItemMapOptions.h"

#include "options/UDestSetOptions.h"
#include "options/USourceSetOptions.h"

void TNTo1ItemMapOptions::SaveToFile(const QString &, const QString &) {}

void TNTo1ItemMapOptions::LoadFromFile(const QString &, const QString &) {}

bool TNTo1ItemMapOptions::SameAs(const TDataConvertModel &other) const {
    CastTo<TNTo1ItemMapOptions>(other);
    return true;
}

bool TNTo1ItemMapOptions::PrepareItem(int index) {
    SourceSet()->ConfigItem(index);
    TDestOptions &dest = DestSet()->DestOptions();
    dest.SetNTo1Mode(true);
    // With an ItemCount of 3, index 0 is first and index 2 is last; with a single item, index 0 is
    // both.
    dest.SetFirstItem(index == 0);
    // ItemCount is the source set's count here, so the last item is the last chosen table.
    dest.SetLastItem(index + 1 == ItemCount());
    return dest.LastItem();
}
