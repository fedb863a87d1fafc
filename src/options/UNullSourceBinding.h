#pragma once

#include "options/USourceBinding.h"

// The source binding used while no DB2 layer is installed: a row source
// without columns or rows and an empty table structure.
class TNullSourceBinding : public TSourceBinding {
public:
    void ConfigReader(const TReaderSetup &setup) override;
    void ReadSample(int maxRows, QStringList &columns, QList<QStringList> &rows) override;
    void DescribeQuery(bool runFollows, QStringList &columns) override;
    void ClearTableStruct() override;
    void BuildTableStruct(const QString &schema, const QString &table, const QStringList &columns) override;
    void BuildTableStructFromNames(const QStringList &columns) override;
    void BuildTableStructFromSql(const QString &sql) override;
    QStringList FieldTypeNames() const override { return {}; }
    QStringList DBTypeNames() const override { return {}; }
    TTableStruct *TableStruct() override { return nullptr; }
    TDataReader *Reader() override { return nullptr; }
    TDataReader *ColumnFilteredReader(const QStringList &columnMap) override;
};
