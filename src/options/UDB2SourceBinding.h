#pragma once

#include "options/USourceBinding.h"

#include <memory>

class TDBObjectFactory;
class TDBConvertObjectFactory;
class TDBTableStruct;
class TUniDBReader;
class TPartColumnDataReaderAdapter;

// One source on the DB2 connection: a database reader from the convert object
// factory, a table structure read through the DB2 object factory, and the
// column adapter; all owned for the life of the source options.
class TDB2SourceBinding : public TSourceBinding {
public:
    TDB2SourceBinding(TDBObjectFactory &database, const TDBConvertObjectFactory &readers);
    ~TDB2SourceBinding() override;

    void ConfigReader(const TReaderSetup &setup) override;
    void ReadSample(int maxRows, QStringList &columns, QList<QStringList> &rows) override;
    void DescribeQuery(bool runFollows, QStringList &columns) override;
    void ClearTableStruct() override;
    void BuildTableStruct(const QString &schema, const QString &table, const QStringList &columns) override;
    void BuildTableStructFromNames(const QStringList &columns) override;
    void BuildTableStructFromSql(const QString &sql) override;
    QStringList FieldTypeNames() const override;
    QStringList DBTypeNames() const override;
    TTableStruct *TableStruct() override;
    TDataReader *Reader() override;
    TDataReader *ColumnFilteredReader(const QStringList &columnMap) override;

private:
    std::unique_ptr<TUniDBReader> FReader;
    std::unique_ptr<TDBTableStruct> FTableStruct;
    std::unique_ptr<TPartColumnDataReaderAdapter> FAdapter;
    // The SQL text whose columns the reader described last.
    QString FDescribedSql;
};
