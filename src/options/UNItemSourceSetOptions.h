#pragma once

#include "options/UOptionsObjectFactory.h"
#include "options/USourceSetChoiceOptions.h"
#include "options/USourceSetOptions.h"

#include <memory>

// Many tables of one schema; SourceOptions is the template re-pointed at each table.
class TNItemSourceSetOptions : public TSourceSetOptions {
public:
    // setType is "SetTypeNTo1" or "SetTypeNToN"; it also becomes the SetType of SourceOptions.
    TNItemSourceSetOptions(const QString &itemType, const QString &setType,
                           TOptionsObjectFactory &factory = TOptionsObjectFactory::ProcessWide());
    ~TNItemSourceSetOptions() override;

    // ChoiceOptions, then SourceOptions.
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;
    void Refresh() override;

    void AfterConvert(const QStringList &succeededItems) override;
    void ConfigItem(int index) override;
    int ItemCount() const override;
    // The choice's schema name.
    QString DisplayName() const override;

    int IndexOfItem(const QString &name) const;
    QStringList ItemNames() const;
    QString MakeDestName(const QString &sourceName) const;

    const QString &SetType() const { return FSetType; }
    TSourceSetChoiceOptions &ChoiceOptions() { return *FChoiceOptions; }
    const TSourceSetChoiceOptions &ChoiceOptions() const { return *FChoiceOptions; }

private:
    QString FSetType;
    std::unique_ptr<TSourceSetChoiceOptions> FChoiceOptions;
};
