#pragma once

#include "rows/UDataWriter.h"

#include <QByteArray>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <bson/bson.h>

#include <memory>
#include <vector>

class TMongoConnection;
class TDateFormatParser;

// Writes every row as one new document into a collection, typing each value
// from its text: embedded documents and arrays in JSON, shell-notation
// numbers and dates, dates in a recognised notation, integers, doubles,
// Booleans, and strings for everything else.
class TMongoWriter : public TDataWriter {
public:
    TMongoWriter();
    ~TMongoWriter() override;

    void SetConnection(TMongoConnection *connection) { FConnection = connection; }
    TMongoConnection *Connection() const { return FConnection; }

    void SetCollectionName(const QString &name) { FCollectionName = name; }
    const QString &CollectionName() const { return FCollectionName; }
    // "Append" keeps the collection's documents, "Replace" drops it first.
    void SetLoadType(const QString &loadType) { FLoadType = loadType; }
    const QString &LoadType() const { return FLoadType; }
    void SetFieldNames(const QStringList &names);
    // Numbers are read with the user's locale; tests fix it.
    void SetLocale(const QLocale &locale);

    const QStringList &Columns() const override { return FFieldNames; }
    void BeforeWork() override;
    void ClearValues() override;
    void SetValue(int index, const QString &value) override;
    void Write() override;
    QString GetDesc() const override;
    QString ClassName() const override { return QStringLiteral("TMongoWriter"); }

    // The row built since ClearValues, for inspection.
    const bson_t *CurrentDocument() const { return &FDocument; }
    // The date format the writer settled on for a field: a format name,
    // "not_date", or empty while the field has had no value yet.
    QString CachedDateFormat(const QString &fieldName) const;

    static const QString NotDate;

private:
    // What the writer knows of one column, kept so that a row costs no name
    // encoding and no cache lookup per value.
    struct TColumn {
        QByteArray Key;
        QString CacheKey;
        bool DateResolved = false;
        QString DateFormat;
    };

    void DropCollectionIfNeed();
    TColumn &ColumnAt(int index);
    void RemoveMember(const TColumn &column);
    const QString &ResolveDateFormat(TColumn &column, const QString &text);
    void AppendEmbeddedDocument(const TColumn &column, const QString &text);
    void AppendArray(const TColumn &column, const QString &text);
    bool AppendShellNumber(const TColumn &column, const QString &text);
    void AppendIsoDate(const TColumn &column, const QString &text);
    bool AppendDate(TColumn &column, const QString &text);
    bool AppendNumber(const TColumn &column, const QString &text);
    void AppendString(const TColumn &column, const QString &text);

    QString FCollectionName;
    QString FLoadType;
    TMongoConnection *FConnection = nullptr;
    QStringList FFieldNames;
    bson_t FDocument;
    std::unique_ptr<TDateFormatParser> FDateParser;
    // Field name (lower case) → format or "not_date"; lives as long as the
    // writer, across every item it serves.
    QHash<QString, QString> FDateFormats;
    std::vector<TColumn> FColumns;
    // Two columns may carry one name; the later value then replaces the earlier.
    bool FHasDuplicateKeys = false;
    QLocale FLocale;
};
