#pragma once

#include "options/UDataConvertModel.h"

#include <QStringList>

// The schema of a table source and its table list.
class TSourceSchemaOptions : public TDataConvertModel {
public:
    // Takes the default schema of the DB2 metadata and loads its tables.
    TSourceSchemaOptions();

    // Keys "SourceSchema" (legacy "Schema") and "ShowViews".
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;

    const QString &SourceSchema() const { return FSourceSchema; }
    void SetSourceSchema(const QString &value) { FSourceSchema = value; }
    bool ShowViews() const { return FShowViews; }
    void SetShowViews(bool value) { FShowViews = value; }

    // The tables of the schema, followed by its views when ShowViews is set.
    const QStringList &TableList() const { return FTableList; }
    void LoadTableList();

private:
    QString FSourceSchema;
    bool FShowViews = false;
    QStringList FTableList;
};
