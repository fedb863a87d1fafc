#pragma once

#include "options/USourceSetOptions.h"

// A set of exactly one source item.
class T1ItemSourceSetOptions : public TSourceSetOptions {
public:
    using TSourceSetOptions::TSourceSetOptions;

    void SaveToFile(const QString &fileName, const QString &section) override;
    // Reads the source options and refreshes them.
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;

    void ConfigItem(int index) override;
    int ItemCount() const override { return 1; }
    QString DisplayName() const override;
};
