#pragma once

#include "rows/UDataReader.h"

#include <QString>
#include <QStringList>

// A row source over a database table or query: the fields that describe what
// it reads (set by the source options before every open), the texts that
// describe the source and name its bad file, and the row total of the last open.
class TDBReader : public TDataReader {
public:
    const QString &ItemType() const { return FItemType; }
    void SetItemType(const QString &value) { FItemType = value; }
    const QString &Sql() const { return FSql; }
    void SetSql(const QString &value) { FSql = value; }
    const QString &SchemaName() const { return FSchemaName; }
    void SetSchemaName(const QString &value) { FSchemaName = value; }
    const QString &TableName() const { return FTableName; }
    void SetTableName(const QString &value) { FTableName = value; }
    qint64 RecordCount() const { return FRecordCount; }
    const QStringList &FieldNames() const { return FFieldNames; }

    qint64 TotalRows() override { return FRecordCount; }
    int ColumnCount() const override { return int(FFieldNames.size()); }
    // "From Table: " + schema + "." + table (or the table alone without a
    // schema) for a table; "From Query: " + the SQL text otherwise.
    QString SourceDesc() const override;
    // The folder Tallowmere under the user's documents folder (created when
    // missing) + "/" + the lower-cased table name + "_bad.csv".
    QString BadFileName() override;

protected:
    QString FItemType;
    QString FSql;
    QString FSchemaName;
    QString FTableName;
    qint64 FRecordCount = 0;
    QStringList FFieldNames;
};
