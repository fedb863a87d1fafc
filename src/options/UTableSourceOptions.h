#pragma once

#include "options/USourceOptions.h"
#include "options/USourceSchemaOptions.h"
#include "options/USourceTableOptions.h"

#include <memory>

// One DB2 table as source.
class TTableSourceOptions : public TSourceOptions {
public:
    TTableSourceOptions();
    ~TTableSourceOptions() override;

    // The source keys, the schema keys, "SourceTable", then "SelectedFields".
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;
    QString GetDescription() const override;

    // The reader itself: its SQL text already lists the selected columns in
    // selection order, so a column map over it would pick wrong columns.
    TDataReader *DataReader() override;
    void ConfigReaderForConvert() override;
    void ConfigReaderForSample() override;
    void BuildTableStruct() override;
    // "DB: " + database + ", Table: " + [schema "."] + table.
    QString DisplayName() const override;
    QString ItemName() const override;
    void SetItemName(const QString &name) override;
    // "select " + the quoted selected fields joined by "," + " from " + the qualified table.
    virtual QString SelectSql() const;

    void SetSchema(const QString &schema);
    TSourceSchemaOptions &SchemaOptions() { return *FSchemaOptions; }
    const TSourceSchemaOptions &SchemaOptions() const { return *FSchemaOptions; }
    TSourceTableOptions &TableOptions() { return *FTableOptions; }
    const TSourceTableOptions &TableOptions() const { return *FTableOptions; }
    // Field names read from legacy files; when not empty they replace the
    // selected column names in SelectSql.
    const QStringList &SelectedFields() const { return FSelectedFields; }

private:
    void ConfigReader(const QString &sql);

    std::unique_ptr<TSourceSchemaOptions> FSchemaOptions;
    std::unique_ptr<TSourceTableOptions> FTableOptions;
    QStringList FSelectedFields;
};
