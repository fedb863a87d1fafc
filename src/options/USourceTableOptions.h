#pragma once

#include "options/UDataConvertModel.h"

// The table of a table source, with the schema and show-views flag of its owner.
class TSourceTableOptions : public TDataConvertModel {
public:
    // Key "SourceTable" (legacy "Table").
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;

    const QString &SourceTable() const { return FSourceTable; }
    void SetSourceTable(const QString &value) { FSourceTable = value; }
    const QString &Schema() const { return FSchema; }
    void SetSchema(const QString &value) { FSchema = value; }
    bool ShowViews() const { return FShowViews; }
    void SetShowViews(bool value) { FShowViews = value; }

private:
    QString FSourceTable;
    QString FSchema;
    bool FShowViews = false;
};
