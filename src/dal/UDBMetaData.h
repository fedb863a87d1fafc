#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

class TDBConnection;

// The catalog as the driver describes it, one kind at a time ("Tables",
// "Columns", "Indexes", "IndexColumns"), narrowed by named restrictions
// (TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE, INDEX_NAME). A restriction in double
// quotes is an exact name; quotes written twice inside stand for one. The
// result is read whole on Open and walked like a dataset. Columns by kind:
// - Tables: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE
// - Columns: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME, POSITION,
//   DATA_TYPE (the DB2 type name, see TFieldTypes::Db2TypeName), DATA_LENGTH, DATA_PRECISION,
//   DATA_SCALE, NULLABLE ("0" when NULL is not accepted), DEFAULT_VALUE
// - Indexes: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, INDEX_NAME, UNIQUE ("1"/"0")
// - IndexColumns: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, INDEX_NAME,
//   COLUMN_NAME, COLUMN_POSITION, SORT_ORDER ("ASC"/"DESC")
class TDBMetaData {
public:
    explicit TDBMetaData(TDBConnection *connection = nullptr);

    void SetConnection(TDBConnection *connection) { FConnection = connection; }
    const QString &MetaDataKind() const { return FKind; }
    void SetMetaDataKind(const QString &kind) { FKind = kind; }
    void SetRestriction(const QString &name, const QString &value) { FRestrictions[name.toUpper()] = value; }
    void ClearRestrictions() { FRestrictions.clear(); }

    // Raises EDatabaseError for a driver failure or an unknown kind.
    void Open();
    void Close();
    bool Active() const { return FActive; }
    bool Eof() const { return FRow >= qsizetype(FRows.size()); }
    void Next() { ++FRow; }
    int RecordCount() const { return int(FRows.size()); }
    const QStringList &FieldNames() const { return FFieldNames; }
    // The current row's value of a column by name; empty for NULL.
    QString FieldText(const QString &name) const;

private:
    QString Restriction(const QString &name) const;
    void ReadTables();
    void ReadColumns();
    void ReadStatistics(bool indexColumns);

    TDBConnection *FConnection;
    QString FKind;
    QMap<QString, QString> FRestrictions;
    QStringList FFieldNames;
    std::vector<QStringList> FRows;
    qsizetype FRow = 0;
    bool FActive = false;
};
