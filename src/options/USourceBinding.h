#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDataReader;
class TTableStruct;

// What one source options object drives on the DB2 side: its database row
// source, its table structure and its column-filtering adapter. The source
// options own one binding; the binding owns the reader, structure and adapter.
class TSourceBinding {
public:
    // What the source options tell the row source before an open.
    struct TReaderSetup {
        QString ItemType; // "Table" or "Query"
        QString SchemaName;
        QString TableName;
        QString Sql;
        QString ItemName;
    };

    virtual ~TSourceBinding() = default;

    virtual void ConfigReader(const TReaderSetup &setup) = 0;
    // Opens the row source for at most maxRows rows, takes its column names and
    // up to maxRows rows of value texts, and closes it again.
    virtual void ReadSample(int maxRows, QStringList &columns, QList<QStringList> &rows) = 0;
    // The column names of the configured query, learnt without running it
    // where the database can describe it. runFollows: the conversion opens
    // the row source next, so a text that had to run for its columns stays
    // open for it, and a statement the database refuses raises. Otherwise a
    // refused statement is reported as a failing statement and leaves no
    // columns.
    virtual void DescribeQuery(bool runFollows, QStringList &columns) = 0;

    virtual void ClearTableStruct() = 0;
    // Fills the structure from the DB2 metadata of one table; when columns is
    // not empty it is restricted to those column names, in that order.
    virtual void BuildTableStruct(const QString &schema, const QString &table,
                                  const QStringList &columns) = 0;
    // Lists the given columns by name alone.
    virtual void BuildTableStructFromNames(const QStringList &columns) = 0;
    // Fills the structure from the columns a query delivers (as its last
    // DescribeQuery learnt them).
    virtual void BuildTableStructFromSql(const QString &sql) = 0;
    // Field type names of the data-access layer and DB2 type texts, one per column.
    virtual QStringList FieldTypeNames() const = 0;
    virtual QStringList DBTypeNames() const = 0;
    virtual TTableStruct *TableStruct() = 0;

    // The row source itself, or the row source seen through the column map
    // (entry i: decimal 0-based index of the source column shown at i).
    virtual TDataReader *Reader() = 0;
    virtual TDataReader *ColumnFilteredReader(const QStringList &columnMap) = 0;
};
