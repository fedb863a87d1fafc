#pragma once

#include "options/UItemMapOptions.h"

// Many similar tables into one collection: every item shares the destination.
class TNTo1ItemMapOptions : public TItemMapOptions {
public:
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;
    // Points the source at item index and marks the destination shared,
    // first (index 0) and last (index + 1 = ItemCount); answers last.
    bool PrepareItem(int index) override;
};
