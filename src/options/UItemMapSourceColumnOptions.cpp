/*
 * The source side of the per-item map, which stores nothing in the session file and compares equal
 * to any other object of its class; its only real work is rebuilding the shared item list from a
 * list of names.
 */
#include "options/UItemMapSourceColumnOptions.h"

void TItemMapSourceColumnOptions::SaveToFile(const QString &, const QString &) {}

void TItemMapSourceColumnOptions::LoadFromFile(const QString &, const QString &) {}

bool TItemMapSourceColumnOptions::SameAs(const TDataConvertModel &other) const {
    CastTo<TItemMapSourceColumnOptions>(other);
    return true;
}

void TItemMapSourceColumnOptions::SetItemsFromNames(const QStringList &names) {
    // SetItems must have been called first, because FItems is dereferenced; each new item is
    // selected and has an empty DestName.
    FItems->clear();
    for (const QString &name : names)
        FItems->append(TItemMapItem{true, name, QString()});
}
