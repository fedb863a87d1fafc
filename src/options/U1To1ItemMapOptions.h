#pragma once

#include "options/UItemMapOptions.h"

// One table or query to one collection: nothing to map or persist.
class T1To1ItemMapOptions : public TItemMapOptions {
public:
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;
    bool PrepareItem(int index) override;
};
