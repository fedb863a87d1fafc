#pragma once

#include "mongo/UBsonDocument.h"
#include "mongo/UMongoBulkInsert.h"
#include "parsing/UFieldFormat.h"
#include "parsing/UTypedValue.h"
#include "parsing/UValueTyper.h"
#include "rows/UDataWriter.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <vector>

class TMongoBulkSender;
class TMongoCollectionReplacer;
class TMongoConnection;

// Writes every row as one new document into a collection. What each value
// becomes is decided by the value typing rules (TValueTyper) from its text
// and its source column's type; a NULL of the source becomes null.
class TMongoWriter : public TDataWriter {
public:
    TMongoWriter();
    ~TMongoWriter() override;

    void SetConnection(TMongoConnection *connection) { FConnection = connection; }
    TMongoConnection *Connection() const { return FConnection; }

    void SetCollectionName(const QString &name) { FCollectionName = name; }
    const QString &CollectionName() const { return FCollectionName; }
    // "Append" keeps the collection's documents. "Replace" writes into a
    // staging collection that takes the collection's place at Commit (where
    // the server can rename collections; where it cannot, the collection is
    // dropped at BeforeWork).
    void SetLoadType(const QString &loadType) { FLoadType = loadType; }
    const QString &LoadType() const { return FLoadType; }
    // A new item: its field names, and every column's date notation unsettled.
    void SetFieldNames(const QStringList &names);
    // Numbers are read with the decimal separator of the user's locale, taken
    // once here (the system locale when never called); tests fix it.
    void SetLocale(const QLocale &locale);

    const QStringList &Columns() const override { return FFieldNames; }
    // Each field's "Date/Number Format" by position, after SetFieldNames; an
    // empty or missing entry leaves the typing to decide. Raises
    // EConvertError naming the field for a text that is no format.
    void SetFieldFormats(const QStringList &formats);
    // The source's column types of the item about to run; also unsettles
    // every column's date notation, which belongs to one item.
    void SetSourceTypes(const std::vector<TColumnType> &types) override;
    void BeforeWork() override;
    void ClearValues() override;
    void SetValue(int index, const QString &value) override;
    void SetNull(int index) override;
    void Write() override;
    // Rows go to the server in unordered bulk inserts of up to this many
    // documents (and HeldBytesLimit bytes); 1 inserts every row by itself.
    void SetBatchSize(int rows) override;
    int BatchSize() const { return FBatchSize; }
    int HeldRows() const override;
    bool WantsFlush() const override;
    std::vector<TRowFailure> Flush() override;
    // Batches go out from threads of their own, each with a client of its
    // own, unless no such client reaches the server: then Flush sends them.
    int MaxBatchesOnTheirWay() const override;
    bool Dispatch() override;
    std::vector<TRowFailure> Collect() override;
    void DropHeld() override;
    // How many connections send batches, each with up to QueuedPerWorker
    // batches on their way; 0 sends them in turn through the logon's
    // connection. config.ini's [MongoDB] InsertWorkers when never called.
    void SetInsertWorkers(int workers) { FInsertWorkers = workers < 0 ? 0 : workers; }
    // Rows still held (a caller that never flushed) are sent, not dropped.
    void AfterWork() override;
    QString Commit() override;
    QString Rollback() override;
    QString Notice() const override { return FNotice; }
    qint64 CountRecords() override;
    QString GetDesc() const override;
    QString ClassName() const override { return QStringLiteral("TMongoWriter"); }

    // The row built since ClearValues, for inspection.
    const bson_t *CurrentDocument() const { return FDocument.Get(); }
    // The date notation a field settled on: a format name, "not_date", or
    // empty while the field has had no non-empty text yet.
    QString CachedDateFormat(const QString &fieldName) const;

    static const QString NotDate;
    static constexpr int DefaultBatchSize = 1000;
    // Batches queued on one sender's connection: the next is on the wire as
    // soon as the server has answered the last (measured: about 1.2 × the
    // rows per second of one at a time on 100,000 rows), and one connection
    // stores them in the order given.
    static constexpr int QueuedPerWorker = 2;
    // Far under the 48 MB a server takes in one message (the driver splits
    // bigger batches itself); bounds what a batch of wide rows holds.
    static constexpr qint64 HeldBytesLimit = 16 * 1024 * 1024;

private:
    struct TColumn {
        QByteArray Key;
        TColumnType Type = TColumnType::Unknown;
        TValueTyper::TDateNotation Date;
        TFieldFormat Format;
    };

    void StartReplace();
    void DropCollectionIfNeed();
    // The collection the rows go into: the staging one while replacing.
    const QString &WriteCollection() const;
    void InsertOne();
    TMongoBulkSender *IdleSender();
    std::vector<TRowFailure> FailuresOf(TMongoBulkInsert::TResult &result, int rows) const;
    [[noreturn]] void ThrowLost(const QString &message, int written, int possiblyWritten) const;
    TColumn &ColumnAt(int index);
    void Append(const TColumn &column, const TTypedValue &value);
    void AppendArray(const TColumn &column, QStringView text);
    void AppendWithoutDecimal128(const QByteArray &key, const TTypedValue &value);
    void AppendBinary(const TColumn &column, QStringView hex);

    QString FCollectionName;
    QString FLoadType;
    std::unique_ptr<TMongoCollectionReplacer> FReplacer;
    QString FNotice;
    TMongoConnection *FConnection = nullptr;
    QStringList FFieldNames;
    TBsonDocument FDocument;
    std::unique_ptr<TValueTyper> FTyper;
    std::vector<TColumn> FColumns;
    // Two columns may carry one name; the later value then replaces the earlier.
    bool FHasDuplicateKeys = false;
    // The server refuses Decimal128 and non-finite doubles.
    bool FLimitedNumbers = false;
    TTypedValue FValue;
    std::vector<quint8> FBytes;
    int FBatchSize = DefaultBatchSize;
    std::unique_ptr<TMongoBulkInsert> FBulk;
    int FInsertWorkers;
    std::vector<std::unique_ptr<TMongoBulkSender>> FSenders;
    // The senders of the batches on their way, the oldest first.
    std::deque<TMongoBulkSender *> FOnTheirWay;
};
