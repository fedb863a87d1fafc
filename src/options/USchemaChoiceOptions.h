#pragma once

#include "options/USourceItemsOptions.h"
#include "options/USourceSchemaOptions.h"
#include "options/USourceSetChoiceOptions.h"

#include <memory>

// A schema and the tables chosen from it.
class TSchemaChoiceOptions : public TSourceSetChoiceOptions {
public:
    TSchemaChoiceOptions();
    ~TSchemaChoiceOptions() override;

    // The schema keys, then "SelectedItems".
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;

    // The first chosen name; an empty choice raises a list index error.
    QString FirstItem() const override;
    int ItemCount() const override;
    // Requires a table source: its schema and then its table are set.
    void ConfigSourceOptions(TSourceOptions &sourceOptions, int index) override;
    int IndexOfItem(const QString &name) const override;
    QStringList ItemNames() const override;
    // The schema, or the connected database's name when the schema is empty.
    QString SchemaName() const override;

    TSourceSchemaOptions &SchemaOptions() { return *FSchemaOptions; }
    const TSourceSchemaOptions &SchemaOptions() const { return *FSchemaOptions; }
    TSourceItemsOptions &ItemsOptions() { return *FItemsOptions; }
    const TSourceItemsOptions &ItemsOptions() const { return *FItemsOptions; }

private:
    std::unique_ptr<TSourceSchemaOptions> FSchemaOptions;
    std::unique_ptr<TSourceItemsOptions> FItemsOptions;
};
