#pragma once

// In-memory stand-ins for the DB2 source and the MongoDB target, installed
// through the option objects' access seams (TSourceAccess, TDestAccess), so
// that whole sessions can be saved, read and run without servers.
#include "support/QStringPrinter.h"

#include "options/UDestAccess.h"
#include "options/USourceAccess.h"
#include "rows/UDataReader.h"
#include "rows/UDataWriter.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>

class TConvertSession;
class TConvertSessionObjectFactory;

namespace memaccess {

struct TTable {
    QStringList Columns;
    QList<QStringList> Rows;
    // When set, reading the columns and sample rows fails with this message.
    QString SampleError;
};

class TMemoryDb;

// Rows of one table; RowIndex is 1-based, GotoIndex(1) stands on the first row.
class TMemoryReader : public TDataReader {
public:
    TMemoryReader(TMemoryDb &db, QString table) : FDb(db), FTable(std::move(table)) {}

    void Open() override;
    void Close() override {}
    void GotoIndex(qint64 index) override { FRowIndex = index; }
    bool HasNext() override;
    void Next() override { ++FRowIndex; }
    QString FieldName(int index) const override;
    const QString &Value(int index) override;
    qint64 TotalRows() override;
    int ColumnCount() const override;
    QString SourceDesc() const override { return QStringLiteral("memory table ") + FTable; }
    QString BadFileName() override;

private:
    const TTable &Table() const;

    TMemoryDb &FDb;
    QString FTable;
};

// Tables of one schema "S" of the database "TESTDB".
class TMemoryDb : public TSourceAccess {
public:
    QString DefaultSchema() override { return QStringLiteral("S"); }
    QStringList TableNames(const QString &schema) override;
    QStringList ViewNames(const QString &) override { return {}; }
    QString DatabaseName() override { return QStringLiteral("TESTDB"); }
    QString QuoteName(const QString &name) override { return QLatin1Char('"') + name + QLatin1Char('"'); }
    QString QualifiedTableName(const QString &schema, const QString &table) override;
    std::unique_ptr<TSourceBinding> NewBinding() override;

    QMap<QString, TTable> Tables;
    // Called on the reading thread before a value is handed out (row from 1):
    // a test can hold a run in the middle of a row here.
    std::function<void(qint64 row, int column)> OnValue;
};

// The target: collections of rows, each row the written values in column order.
class TMemoryMongo : public TDestAccess {
public:
    QStringList FieldNames(const QString &collection) override { return Fields.value(collection); }
    QStringList CollectionNames() override { return Collections.keys(); }
    QString DatabaseName() override { return QStringLiteral("testdb"); }
    std::unique_ptr<TDestBinding> NewCollectionBinding() override;

    QMap<QString, QList<QStringList>> Collections;
    QMap<QString, QStringList> Fields;
    // A row holding this value in any column fails to be written.
    QString BadValue = QStringLiteral("bad");
    // Called before each write with the collection and the row number written so far.
    std::function<void(const QString &collection, int written)> BeforeWrite;
    int BeforeWorkCalls = 0;
    int AfterWorkCalls = 0;
};

// Writes into a collection of TMemoryMongo.
class TMemoryWriter : public TDataWriter {
public:
    explicit TMemoryWriter(TMemoryMongo &mongo) : FMongo(mongo) {}

    void Configure(const QString &collection, const QString &loadType, const QStringList &fields);
    const QStringList &Columns() const override { return FColumns; }
    void BeforeWork() override;
    void AfterWork() override { ++FMongo.AfterWorkCalls; }
    void ClearValues() override { FValues = QStringList(FColumns.size()); }
    void SetValue(int index, const QString &value) override { FValues[index] = value; }
    void Write() override;
    QString GetDesc() const override { return QStringLiteral("memory collection ") + FCollection; }

private:
    TMemoryMongo &FMongo;
    QString FCollection;
    QString FLoadType;
    QStringList FColumns;
    QStringList FValues;
};

// Installs both stand-ins for the life of the object.
class TMemoryAccessScope {
public:
    TMemoryAccessScope() {
        TSourceAccess::SetCurrent(&Db);
        TDestAccess::SetCurrent(&Mongo);
    }
    ~TMemoryAccessScope() {
        TSourceAccess::SetCurrent(nullptr);
        TDestAccess::SetCurrent(nullptr);
    }
    TMemoryAccessScope(const TMemoryAccessScope &) = delete;
    TMemoryAccessScope &operator=(const TMemoryAccessScope &) = delete;

    TMemoryDb Db;
    TMemoryMongo Mongo;
};

// A table of n rows and the given columns; row i holds column + i values.
TTable MakeTable(const QStringList &columns, int rowCount);

// A one-table session (schema "S") of the factory: table into collection,
// "Replace", each column into the field of its name.
std::unique_ptr<TConvertSession> NewTableSession(TConvertSessionObjectFactory &factory, const QString &table,
                                                 const QString &collection, const QStringList &columns);

} // namespace memaccess
