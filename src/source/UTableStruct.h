#pragma once

#include "dal/UFieldType.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class TDateFormatParser;

// What the program knows about the columns of one source: their names, the
// data-access layer's field type of each, the DB2 type text of each (tables
// only), and the columns the conversion uses.
class TTableStruct {
public:
    TTableStruct();
    virtual ~TTableStruct();
    TTableStruct(const TTableStruct &) = delete;
    TTableStruct &operator=(const TTableStruct &) = delete;

    const QString &DBType() const { return FDBType; }
    // A different kind replaces the date parser by the kind's own one.
    void SetDBType(const QString &value);
    TDateFormatParser &DateParser() const { return *FDateParser; }

    QString SchemaName;
    QString TableName;
    QStringList FieldNames;
    QStringList SelectedFieldNames;
    // Field type by column name (letter case counts).
    QHash<QString, TFieldType> FieldTypes;
    // column=DB2 type text, such as PRICE=decimal(9,2); tables only.
    QStringList FieldDBTypes;

    void Clear();
    // Appends a column to FieldNames and SelectedFieldNames with its field
    // type; a second column of the same name fails.
    void AddField(const QString &name, TFieldType type);
    void SetSelectedFieldNames(const QStringList &names) { SelectedFieldNames = names; }
    // name=field type name (ftString, ftInteger, ...) of every selected column.
    QStringList FieldTypeNames() const;

private:
    QString FDBType;
    std::unique_ptr<TDateFormatParser> FDateParser;
};
