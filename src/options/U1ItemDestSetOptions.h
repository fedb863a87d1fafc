/*
 * Declares a destination set of one item whose destination options do all its saving, loading,
 * comparing and naming.
 */
#pragma once

#include "options/UDestSetOptions.h"

// One destination item.
class T1ItemDestSetOptions : public TDestSetOptions {
public:
    using TDestSetOptions::TDestSetOptions;

    void SaveToFile(const QString &fileName, const QString &section) override;
    // Reads the destination options and refreshes them.
    void LoadFromFile(const QString &fileName, const QString &section) override;
    // Compares only the destination options of the two sets.
    bool SameAs(const TDataConvertModel &other) const override;

    void ConfigItem(const TReferableItems &items) override;
    QString DisplayName() const override;
};
