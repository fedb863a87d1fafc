#pragma once

#include "source/UDBHelper.h"
#include "source/UTableInfo.h"

#include <QString>
#include <QStringList>

#include <memory>

class TDBConnection;

// Answers what the program asks a database about itself: schemas, tables,
// views, column types, indexes and keys, and the drop statement. The base
// class reads columns and indexes through the data-access layer's metadata;
// descendants add the catalog statements of their database kind. Every list
// and TTableInfo returned is new and belongs to the caller.
class TDBDictionary {
public:
    TDBDictionary();
    virtual ~TDBDictionary();
    TDBDictionary(const TDBDictionary &) = delete;
    TDBDictionary &operator=(const TDBDictionary &) = delete;

    // Keeps the connection (not owned) and makes the dialect helper of its provider.
    void SetConnection(TDBConnection *connection);
    TDBConnection *Connection() const { return FConnection; }
    TDBHelper &Helper() const { return *FHelper; }

    virtual void GetIndexes(const QString &schema, const QString &table, TTableInfo &info);
    virtual void GetConstraints(const QString &schema, const QString &table, TTableInfo &info);
    virtual QString NormalizeName(const QString &name) const { return name; }
    virtual QString ConnectionDesc() const = 0;
    virtual QStringList GetSchemas() = 0;
    virtual QString GetDefaultSchema() = 0;
    virtual QStringList GetTables(const QString &schema) = 0;
    virtual QStringList GetViews(const QString &schema) = 0;
    // column=type text for every column of the table.
    virtual QStringList GetDBFieldTypes(const QString &schema, const QString &table);
    virtual std::unique_ptr<TTableInfo> GetTableInfo(const QString &schema, const QString &table);
    // The single columns of the table's unique indexes.
    virtual QStringList GetUniqueColumns(const QString &schema, const QString &table);
    virtual QString GetDropTableSql(const QString &schema, const QString &table) const;

    QString GetSelectSql(const QString &schema, const QString &table) const;
    QString ProviderName() const;
    bool SupportsSchemas() const;
    bool CanUseRecordCount(const QString &sql) const;

private:
    TDBConnection *FConnection = nullptr;
    std::unique_ptr<TDBHelper> FHelper;
};
