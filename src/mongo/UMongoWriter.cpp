/*
 * Turns rows of text values into BSON documents and writes them to a MongoDB collection, one
 * insert per row or in bulk batches that can go out through sender threads on further connections.
 * Each value is typed per column from its format, source type and remembered date notation, and
 * appended under the column's UTF-8 key to one reused document. BeforeWork resets batches and
 * senders and, for the "replace" load type, stages the writes in another collection, or drops the
 * target when renaming is refused; Commit keeps the staged collection and Rollback gives it up.
 * Refused batches turn into row failures, or into EDestinationLost when the connection broke or
 * only part of a batch was stored.
 */
#include "mongo/UMongoWriter.h"

#include "log/ULog.h"
#include "mongo/UMongoBulkSender.h"
#include "mongo/UMongoCollectionReplacer.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoError.h"
#include "mongo/UMongoSettings.h"
#include "parsing/UNumberText.h"
#include "platform/UExceptions.h"
#include "rows/UDestinationLost.h"

#include <cmath>
#include <cstring>

const QString TMongoWriter::NotDate = QStringLiteral("not_date");

namespace {

// The value of one hexadecimal digit in either case, or -1 for any other character.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

QChar DecimalPointOf(const QLocale &locale) {
    const QString point = locale.decimalPoint();
    // A locale with an empty decimal point falls back to '.', so the typer always has one
    // character.
    return point.isEmpty() ? QChar(u'.') : point.front();
}

} // namespace

// The worker count is read from config.ini once per writer; IdleSender may lower it later.
TMongoWriter::TMongoWriter()
    : FTyper(std::make_unique<TValueTyper>(DecimalPointOf(QLocale::system()))),
      FInsertWorkers(TMongoSettings::InsertWorkers()) {}

TMongoWriter::~TMongoWriter() = default;

void TMongoWriter::SetLocale(const QLocale &locale) {
    FTyper->SetDecimalPoint(DecimalPointOf(locale));
}

void TMongoWriter::SetFieldNames(const QStringList &names) {
    FFieldNames = names;
    // removeDuplicates works on a copy and returns how many it removed; a nonzero count makes
    // SetValue and SetNull drop an earlier member with the same key before appending, so the last
    // value set under a repeated name is kept.
    FHasDuplicateKeys = QStringList(names).removeDuplicates() != 0;
    // Rebuilding the columns discards formats, types and remembered dates, so SetFieldFormats and
    // SetSourceTypes must come after this call.
    FColumns.clear();
    FColumns.reserve(names.size());
    for (const QString &name : names) {
        TColumn column;
        column.Key = name.toUtf8();
        FColumns.push_back(std::move(column));
    }
}

void TMongoWriter::SetFieldFormats(const QStringList &formats) {
    for (size_t i = 0; i < FColumns.size(); ++i) {
        // A column without a format gets an empty text, which is parsed like any other.
        const QString text = i < size_t(formats.size()) ? formats[qsizetype(i)] : QString();
        try {
            FColumns[i].Format = TFieldFormat::Parse(text);
        } catch (const EError &e) {
            // The parse error is raised again with the field's name in front, e.g. "Field price:
            // ...".
            throw EConvertError(QStringLiteral("Field %1: %2").arg(FFieldNames[qsizetype(i)], e.Message()));
        }
    }
}

void TMongoWriter::SetSourceTypes(const std::vector<TColumnType> &types) {
    for (size_t i = 0; i < FColumns.size(); ++i) {
        FColumns[i].Type = i < types.size() ? types[i] : TColumnType::Unknown;
        // A new source type forgets the date notation learned from earlier values.
        FColumns[i].Date = TValueTyper::TDateNotation();
    }
}

QString TMongoWriter::GetDesc() const {
    return QStringLiteral("To Collection: ") + FCollectionName;
}

// Names match without regard to case; the first matching column with a resolved notation answers,
// and an unresolved one lets the search go on. NotDate marks a column found not to hold dates;
// empty means nothing is known yet.
QString TMongoWriter::CachedDateFormat(const QString &fieldName) const {
    for (qsizetype i = 0; i < FFieldNames.size(); ++i) {
        if (FFieldNames[i].compare(fieldName, Qt::CaseInsensitive) != 0)
            continue;
        const TValueTyper::TDateNotation &date = FColumns[size_t(i)].Date;
        if (date.Resolved)
            return date.Format.isEmpty() ? NotDate : date.Format;
    }
    return QString();
}

void TMongoWriter::BeforeWork() {
    FBulk.reset();
    FOnTheirWay.clear();
    FSenders.clear();
    StartReplace();
    FDocument.Clear();
    // Set once per work and read by Append for every Double and Decimal128 value.
    FLimitedNumbers = FConnection && !FConnection->StoresAllNumbers();
    if (FLimitedNumbers)
        TLog::GetLogger().Info(QStringLiteral("The MongoDB server does not store Decimal128 or non-finite "
                                              "doubles: exact decimals are written as "
                                              "doubles where the double gives back the same number, else as "
                                              "text, and NaN and infinities as text."));
}

const QString &TMongoWriter::WriteCollection() const {
    // While a replace is staged, every write, count and new bulk goes to the staging collection,
    // not to the named one.
    return FReplacer ? FReplacer->Staging() : FCollectionName;
}

qint64 TMongoWriter::CountRecords() {
    if (!FConnection)
        return -1;
    return FConnection->CountDocuments(WriteCollection());
}

// The documents the collection held stay there until the new ones are all
// written and kept: a failed or stopped run leaves the collection whole.
void TMongoWriter::StartReplace() {
    FNotice.clear();
    // A replacer left over from an earlier run is given up first, and its report starts the
    // notice.
    if (FReplacer)
        FNotice = FReplacer->GiveUp() + QLatin1Char(' ');
    FReplacer.reset();
    // Only the load type "replace", in any case, stages; every other load type writes straight
    // into the collection.
    if (FLoadType.toLower() != QLatin1String("replace"))
        return;
    if (!FConnection)
        throw EError(QStringLiteral("Not connected to MongoDB"));
    auto replacer = std::make_unique<TMongoCollectionReplacer>(*FConnection, FCollectionName);
    QString reason;
    if (!replacer->Start(reason)) {
        FNotice += QStringLiteral("The MongoDB server cannot rename collections (%1): collection \"%2\" is "
                                  "emptied now, before its new documents are written.")
                       .arg(reason, FCollectionName);
        DropCollectionIfNeed();
        return;
    }
    FReplacer = std::move(replacer);
    FNotice +=
        QStringLiteral("The documents go into \"%1\", which takes the place of collection \"%2\" when the "
                       "item ends well.")
            .arg(FReplacer->Staging(), FCollectionName);
}

QString TMongoWriter::Commit() {
    if (!FReplacer)
        return QString();
    // Moving the replacer out first leaves FReplacer empty even when Keep throws, so a second
    // Commit or Rollback does nothing.
    const std::unique_ptr<TMongoCollectionReplacer> replacer = std::move(FReplacer);
    return replacer->Keep();
}

QString TMongoWriter::Rollback() {
    // Rows held for a batch not yet sent are discarded along with the staged collection.
    FBulk.reset();
    if (!FReplacer)
        return QString();
    const std::unique_ptr<TMongoCollectionReplacer> replacer = std::move(FReplacer);
    return replacer->GiveUp();
}

void TMongoWriter::DropCollectionIfNeed() {
    // The name travels as a string value of the command, never as command text.
    const TBsonDocument command = TBsonDocument::WithString("drop", FCollectionName);
    try {
        FConnection->RunCommand(command);
    } catch (const EMongoError &e) {
        TLog::GetLogger().Debug(QStringLiteral("TMongoWriter.DropCollectionIfNeed: ") + command.ToJson() +
                                QLatin1Char(' ') + e.Message());
        // A collection that is not there yet is what a first "Replace" finds;
        // any other refusal would leave the old documents under the new ones.
        if (!e.IsNamespaceNotFound())
            throw EError(QStringLiteral("Cannot replace collection \"%1\": the server refused to drop it: %2")
                             .arg(FCollectionName, e.Message()));
    }
}

void TMongoWriter::ClearValues() {
    FDocument.Clear();
}

void TMongoWriter::SetBatchSize(int rows) {
    // Sizes below 1 become 1, which makes Write insert row by row.
    FBatchSize = rows < 1 ? 1 : rows;
}

void TMongoWriter::Write() {
    if (!FConnection)
        throw EError(QStringLiteral("Not connected to MongoDB"));
    if (FBatchSize <= 1) {
        InsertOne();
        return;
    }
    // The bulk is made on the first row after a flush or dispatch, against the collection written
    // at that moment.
    if (!FBulk)
        FBulk = FConnection->NewBulkInsert(WriteCollection());
    FBulk->Insert(FDocument.Get());
}

void TMongoWriter::InsertOne() {
    try {
        FConnection->InsertDocument(WriteCollection(), FDocument.Get());
    } catch (const EMongoError &e) {
        // A broken connection on a single insert leaves the row in doubt: 0 written, 1 possibly
        // written.
        if (e.IsConnectionFailure())
            ThrowLost(e.Message(), 0, 1);
        throw;
    }
}

int TMongoWriter::HeldRows() const {
    return FBulk ? FBulk->Count() : 0;
}

bool TMongoWriter::WantsFlush() const {
    // A batch is due when it holds FBatchSize rows or reaches HeldBytesLimit bytes, whichever
    // comes first.
    return FBulk && (FBulk->Count() >= FBatchSize || FBulk->Bytes() >= HeldBytesLimit);
}

void TMongoWriter::AfterWork() {
    std::vector<TRowFailure> failures;
    // Batches on their way are waited for oldest first, before the last held rows go out on the
    // main connection.
    while (!FOnTheirWay.empty()) {
        std::vector<TRowFailure> more = Collect();
        failures.insert(failures.end(), more.begin(), more.end());
    }
    if (HeldRows() > 0) {
        std::vector<TRowFailure> last = Flush();
        failures.insert(failures.end(), last.begin(), last.end());
    }
    // The further connections are not kept past the work.
    FSenders.clear();
    // Only the first failure's message is shown beside the count; e.g. 3 refused rows give "3 of
    // the last rows written were refused: ...".
    if (!failures.empty())
        throw EError(QStringLiteral("%1 of the last rows written were refused: %2")
                         .arg(failures.size())
                         .arg(failures.front().Message));
}

std::vector<TDataWriter::TRowFailure> TMongoWriter::Flush() {
    if (!FBulk)
        return {};
    // The bulk is moved out before sending, so it cannot be sent twice, even when SendBulkInsert
    // throws.
    const std::unique_ptr<TMongoBulkInsert> bulk = std::move(FBulk);
    TMongoBulkInsert::TResult result = FConnection->SendBulkInsert(*bulk, WriteCollection());
    return FailuresOf(result, bulk->Count());
}

int TMongoWriter::MaxBatchesOnTheirWay() const {
    // Row-by-row writing sends no batches through senders; otherwise e.g. 4 workers allow 4 times
    // QueuedPerWorker batches on their way.
    return FBatchSize > 1 ? FInsertWorkers * QueuedPerWorker : 0;
}

bool TMongoWriter::Dispatch() {
    if (!FBulk)
        return true;
    TMongoBulkSender *sender = IdleSender();
    // false tells the caller that every sender is full and the batch stays held; having no batch
    // counts as dispatched.
    if (!sender)
        return false;
    sender->Send(std::move(FBulk));
    FOnTheirWay.push_back(sender);
    return true;
}

std::vector<TDataWriter::TRowFailure> TMongoWriter::Collect() {
    if (FOnTheirWay.empty())
        return {};
    // Wait blocks until this sender hands back the batch's result and the number of rows it held.
    TMongoBulkSender *sender = FOnTheirWay.front();
    FOnTheirWay.pop_front();
    int rows = 0;
    TMongoBulkInsert::TResult result = sender->Wait(rows);
    return FailuresOf(result, rows);
}

void TMongoWriter::DropHeld() {
    FBulk.reset();
    // Their clients may be as lost as the server (and a batch still on its
    // way is waited for): the next work opens others.
    FOnTheirWay.clear();
    FSenders.clear();
}

TMongoBulkSender *TMongoWriter::IdleSender() {
    const QByteArray collection = WriteCollection().toUtf8();
    // An idle connection first, then a new one, then the least busy queue.
    TMongoBulkSender *leastBusy = nullptr;
    for (const std::unique_ptr<TMongoBulkSender> &sender : FSenders) {
        // Senders opened for a collection other than the one written now are skipped.
        if (sender->Collection() != collection)
            continue;
        if (sender->OnTheirWay() == 0)
            return sender.get();
        if (sender->OnTheirWay() < QueuedPerWorker &&
            (!leastBusy || sender->OnTheirWay() < leastBusy->OnTheirWay()))
            leastBusy = sender.get();
    }
    // Once FInsertWorkers senders exist, or there is no connection, the least busy sender with
    // room is used, or nullptr when all are full.
    if (!FConnection || static_cast<int>(FSenders.size()) >= FInsertWorkers)
        return leastBusy;
    try {
        FSenders.push_back(FConnection->NewBulkSender(WriteCollection()));
    } catch (const EError &e) {
        // The work goes on with the connections there are: one batch after
        // another through the first when no further one could be made.
        TLog::GetLogger().Info(
            QStringLiteral("A further connection to MongoDB server %1 failed (%2): %3")
                .arg(FConnection->Address(), e.Message(),
                     FSenders.empty()
                         ? QStringLiteral("batches are sent one after another.")
                         : QStringLiteral("%1 connections send the batches.").arg(FSenders.size())));
        // The worker count drops to the number of senders that could be opened, so later calls
        // stop trying; with none, MaxBatchesOnTheirWay then gives 0.
        FInsertWorkers = static_cast<int>(FSenders.size());
        return leastBusy;
    }
    return FSenders.back().get();
}

std::vector<TDataWriter::TRowFailure> TMongoWriter::FailuresOf(TMongoBulkInsert::TResult &result,
                                                               int rows) const {
    std::vector<TRowFailure> failures;
    if (!result.Ok) {
        // Parts of an unordered batch may be stored when the connection
        // breaks; which ones nobody can tell.
        if (EMongoError::IsConnectionFailure(result.Domain, result.Code) || result.Inserted > 0)
            ThrowLost(result.Message, result.Inserted, rows - result.Inserted);
        // Refused as a whole before anything was stored: every row fails as it
        // would have alone.
        failures.reserve(size_t(rows));
        // Indexes are positions within the batch, counted from 0.
        for (int i = 0; i < rows; ++i)
            failures.push_back(TRowFailure{i, result.Message});
        return failures;
    }
    failures.reserve(result.Failures.size());
    for (TMongoBulkInsert::TFailure &failure : result.Failures)
        failures.push_back(TRowFailure{failure.Index, std::move(failure.Message)});
    return failures;
}

void TMongoWriter::ThrowLost(const QString &message, int written, int possiblyWritten) const {
    throw EDestinationLost(QStringLiteral("Lost the connection to MongoDB server %1: %2")
                               .arg(FConnection ? FConnection->Address() : QString(), message),
                           written, possiblyWritten);
}

TMongoWriter::TColumn &TMongoWriter::ColumnAt(int index) {
    if (index < 0 || index >= static_cast<int>(FColumns.size()))
        throw EError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FColumns[static_cast<size_t>(index)];
}

void TMongoWriter::SetValue(int index, const QString &value) {
    TColumn &column = ColumnAt(index);
    // A column without a format is typed from the text alone; FValue is reused for every value.
    if (column.Format.Kind() == TFieldFormat::TKind::None)
        FTyper->Type(value, column.Type, column.Date, FValue);
    else
        FTyper->TypeFormatted(value, column.Type, column.Format, column.Date, FValue);
    if (FHasDuplicateKeys)
        FDocument.RemoveMember(column.Key);
    Append(column, FValue);
}

void TMongoWriter::SetNull(int index) {
    const TColumn &column = ColumnAt(index);
    if (FHasDuplicateKeys)
        FDocument.RemoveMember(column.Key);
    FDocument.AppendNull(column.Key);
}

void TMongoWriter::Append(const TColumn &column, const TTypedValue &value) {
    using TKind = TTypedValue::TKind;
    const QByteArray &key = column.Key;
    switch (value.Kind) {
    case TKind::Null:
        FDocument.AppendNull(key);
        return;
    case TKind::Boolean:
        FDocument.AppendBool(key, value.Boolean);
        return;
    case TKind::Int32:
        FDocument.AppendInt32(key, static_cast<qint32>(value.Integer));
        return;
    case TKind::Int64:
        FDocument.AppendInt64(key, value.Integer);
        return;
    case TKind::Double:
        // Non-finite doubles become the texts NaN, Infinity or -Infinity when the server cannot
        // store them as numbers.
        if (FLimitedNumbers && !std::isfinite(value.Real))
            FDocument.AppendUtf8(key, std::isnan(value.Real) ? QStringLiteral("NaN")
                                      : value.Real > 0       ? QStringLiteral("Infinity")
                                                             : QStringLiteral("-Infinity"));
        else
            FDocument.AppendDouble(key, value.Real);
        return;
    case TKind::Decimal128:
        if (FLimitedNumbers) {
            AppendWithoutDecimal128(key, value);
            return;
        }
        // A number beyond a Decimal128's exponent keeps its text.
        if (!FDocument.AppendDecimal128(key, value.DecimalText))
            FDocument.AppendUtf8(key, value.Text);
        return;
    case TKind::DateTime:
        FDocument.AppendDateTime(key, value.Integer);
        return;
    case TKind::String:
        FDocument.AppendUtf8(key, value.Text);
        return;
    case TKind::Document:
        // The typed text is parsed as JSON and nested as a subdocument under the column's key.
        FDocument.AppendDocument(key, TBsonDocument::FromJson(value.Text.toString()));
        return;
    case TKind::Array:
        AppendArray(column, value.Text);
        return;
    case TKind::Binary:
        AppendBinary(column, value.Text);
        return;
    }
}

// Nothing of the number is lost either way: a double only when it gives the
// same number back, else the text as the source sent it.
void TMongoWriter::AppendWithoutDecimal128(const QByteArray &key, const TTypedValue &value) {
    double real = 0;
    // DecimalText is read as a NUL-terminated string, so its length comes from strlen.
    const int length = static_cast<int>(std::strlen(value.DecimalText));
    if (TNumberText::ToExactDouble(value.DecimalText, length, real))
        FDocument.AppendDouble(key, real);
    else
        FDocument.AppendUtf8(key, value.Text);
}

void TMongoWriter::AppendArray(const TColumn &column, QStringView text) {
    // The array is parsed on its own under a fixed name, so neither the field
    // name nor the text can add members of their own to the row.
    const TBsonDocument wrapper =
        TBsonDocument::FromJson(QStringLiteral("{\"a\":") + text.toString() + QLatin1Char('}'));
    // When AppendArrayOf returns false, the text is refused as an array.
    if (!FDocument.AppendArrayOf(column.Key, wrapper, "a"))
        throw EConvertError(QStringLiteral("'%1' is not a valid array").arg(text.toString()));
}

void TMongoWriter::AppendBinary(const TColumn &column, QStringView hex) {
    // Two hex digits make one byte, so an odd length is refused before decoding; e.g. "0aFF" gives
    // the bytes 0x0A and 0xFF.
    if (hex.size() % 2 != 0)
        throw EConvertError(
            QStringLiteral("The bytes of field %1 are not whole").arg(QString::fromUtf8(column.Key)));
    // FBytes is kept across rows and resized to this value's byte count.
    FBytes.resize(size_t(hex.size() / 2));
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i].unicode());
        const int low = HexDigit(hex[i + 1].unicode());
        if (high < 0 || low < 0)
            throw EConvertError(QStringLiteral("The bytes of field %1 are not hexadecimal")
                                    .arg(QString::fromUtf8(column.Key)));
        FBytes[size_t(i / 2)] = quint8(high << 4 | low);
    }
    FDocument.AppendBinary(column.Key, FBytes.data(), FBytes.size());
}
