/*
 * A one-to-one map persists nothing and compares equal to any other such map.
 */
#include "options/U1To1ItemMapOptions.h"

void T1To1ItemMapOptions::SaveToFile(const QString &, const QString &) {}

void T1To1ItemMapOptions::LoadFromFile(const QString &, const QString &) {}

bool T1To1ItemMapOptions::SameAs(const TDataConvertModel &other) const {
    CastTo<T1To1ItemMapOptions>(other);
    return true;
}

// Returns false for every index.
bool T1To1ItemMapOptions::PrepareItem(int) {
    return false;
}
