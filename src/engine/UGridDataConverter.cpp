/*
 * Runs one item of the record loop. Init prepares the item and opens its reader, StartConvert
 * positions the reader, BeforeFirstRow starts the destination, ConvertOneRecord copies each row
 * into the writer, and EndConvert settles, finishes and commits or rolls back. Rows a writer keeps
 * in a batch are tracked as held rows; a full batch is dispatched and queued in FInFlight, and its
 * per-slot failures are collected later, oldest first. Rows that fail while a batch is pending are
 * held as well, so reports and the bad file keep the read order. Items sharing one destination
 * start it once and commit or roll back together at the last item.
 */
#include "engine/UGridDataConverter.h"

#include "engine/UBadFileCreator.h"
#include "engine/UGridConvertItem.h"
#include "log/ULog.h"
#include "platform/UClassName.h"
#include "platform/UExceptions.h"
#include "platform/UInFlightCall.h"
#include "rows/UDataReader.h"
#include "rows/UDataWriter.h"
#include "rows/UDestinationLost.h"

#include <utility>

namespace {

// Debug lines of failed writes stop at this many errors so a source with many
// bad rows cannot flood the debug log.
constexpr int MaxWriteErrorTraces = 20;

void Trace(const QString &text) {
    TLog::GetLogger().Debug(text);
}

} // namespace

TGridDataConverter::TGridDataConverter() = default;

TGridDataConverter::~TGridDataConverter() = default;

// True for every item of a shared destination except the last; such items neither run AfterWork
// nor commit or roll back the writer.
bool TGridDataConverter::SharedNotLast() const {
    return FConvertItem->NTo1Mode() && !FConvertItem->LastItem();
}

void TGridDataConverter::Init() {
    // Nothing of the previous item may be cleaned up again if this one fails early.
    FDataReader = nullptr;
    FDataWriter = nullptr;
    FBadFileCreator = nullptr;
    FColumnCount = 0;
    FHeld.Clear();
    FInFlight.clear();
    FInFlightSent = 0;
    FPossiblyWritten = 0;
    FNotSent = 0;
    FRowsPassed = 0;
    FRowsDiscarded = false;
    // -1 means no count was taken before the first row; CheckCount then skips unless a problem was
    // noted.
    FCountBefore = -1;
    FCountCheck = TCountCheck();
    if (!FConvertItem)
        throw EError(QStringLiteral("TGridDataConverter.Init: no convert item"));

    Trace(QStringLiteral("TGridDataConverter.Init ConvertItem.Prepare"));
    FConvertItem->Prepare();
    Trace(QStringLiteral("TGridDataConverter.Init DataReader"));
    FDataReader = FConvertItem->DataReader();
    Trace(QStringLiteral("TGridDataConverter.Init DataWriter"));
    FDataWriter = FConvertItem->DataWriter();
    Trace(QStringLiteral("TGridDataConverter.Init BadFileCreator"));
    FBadFileCreator = FConvertItem->BadFileCreator();
    FErrorsToAllow = FConvertItem->ErrorsToAllow();
    // The bad-file creator may be null and every later use checks it, but a reader and a writer
    // are both required.
    if (!FDataReader || !FDataWriter)
        throw EError(QStringLiteral("TGridDataConverter.Init: the convert item has no reader or no writer"));

    // The descriptions are taken before Open, so they are set even when opening fails.
    FStatus.SourceDesc = FDataReader->SourceDesc();
    FStatus.DestDesc = FDataWriter->GetDesc();
    Trace(QStringLiteral("TGridDataConverter.Init DataReader.Open"));
    FDataReader->Open();
    Trace(QStringLiteral("TGridDataConverter.Init ConvertItem.DoAfterDataReaderOpen"));
    FConvertItem->DoAfterDataReaderOpen();
    Trace(QStringLiteral("TGridDataConverter.Init BadFileCreator.StartCreate"));
    // StartCreate only clears the has-rows flag, so bad rows of the previous item are not reported
    // again for this one.
    if (FBadFileCreator)
        FBadFileCreator->StartCreate();
    // The column count is read once; ConvertOneRecord and the held-row texts use it for every row,
    // and types[i] goes to the writer for column i.
    FColumnCount = FDataReader->ColumnCount();
    std::vector<TColumnType> types;
    types.reserve(static_cast<size_t>(FColumnCount));
    for (int i = 0; i < FColumnCount; ++i)
        types.push_back(FDataReader->ColumnType(i));
    FDataWriter->SetSourceTypes(types);
}

void TGridDataConverter::StartConvert() {
    TIterativeConverter::StartConvert();
    try {
        Trace(QStringLiteral("TGridDataConverter.StartConvert DataReader.GotoIndex"));
        // A stop during GotoIndex passes through unchanged; any other failure is reported and
        // rethrown as EError with the same message.
        FDataReader->GotoIndex(1);
    } catch (const ECallStopped &) {
        throw;
    } catch (const std::exception &e) {
        ReportException(e);
        throw EError(ExceptionMessage(e));
    }
    Trace(QStringLiteral("TGridDataConverter.StartConvert Done"));
}

// "Replace" empties the destination only once the source has answered: a
// query that fails or a connection lost before the first rows leaves the
// collection as it was. A shared destination starts once per run, with the
// first item that gets this far.
void TGridDataConverter::BeforeFirstRow() {
    // With three items sharing a destination, the first that gets here runs BeforeWork and sets
    // FSharedDestStarted; the other two go straight to CountBefore.
    if (!FConvertItem->NTo1Mode() || !FSharedDestStarted) {
        try {
            Trace(QStringLiteral("TGridDataConverter.StartConvert DataWriter.BeforeWork"));
            FDataWriter->BeforeWork();
        } catch (const std::exception &e) {
            ReportException(e);
            throw EError(ExceptionMessage(e));
        }
        // FOpenWriter marks a destination begun and not yet committed or rolled back; KeepWork and
        // GiveUpWork clear it, so each of them acts at most once.
        FOpenWriter = FDataWriter;
        FSharedDestStarted = FConvertItem->NTo1Mode();
        Notice(FDataWriter->Notice());
    }
    CountBefore();
}

// Counted once the destination is ready (a Replace's place aside made, or
// the collection emptied), so that what was there before is not this item's.
void TGridDataConverter::CountBefore() {
    if (!FVerifyCount)
        return;
    try {
        FCountBefore = FDataWriter->CountRecords();
        // A negative count means the destination cannot count; the problem text makes CheckCount
        // mark the check as run but skip the second count.
        if (FCountBefore < 0)
            FCountCheck.Problem = QStringLiteral("the destination cannot count its records");
    } catch (const std::exception &e) {
        FCountCheck.Problem = QStringLiteral("counting before the first row failed: ") + ExceptionMessage(e);
    }
}

// Records other writers add to the same destination meanwhile are counted as
// this item's: the check assumes the item is the only writer.
void TGridDataConverter::CheckCount() {
    // Skipped when verification is off, when the allowance ended the item, or when CountBefore did
    // not run since Init (no count and no problem noted).
    if (!FVerifyCount || FAllowanceExceeded || (FCountBefore < 0 && FCountCheck.Problem.isEmpty()))
        return;
    FCountCheck.Ran = true;
    // With 100 rows passed and 3 errors, 97 new records are expected; Found is the count after the
    // last row minus the count before the first.
    FCountCheck.Expected = FRowsPassed - FStatus.ErrorCount;
    if (!FCountCheck.Problem.isEmpty())
        return;
    try {
        const qint64 after = FDataWriter->CountRecords();
        FCountCheck.Found = after - FCountBefore;
    } catch (const std::exception &e) {
        FCountCheck.Problem = QStringLiteral("counting after the last row failed: ") + ExceptionMessage(e);
    }
}

void TGridDataConverter::EndConvert() {
    // The last partial batch, also when the user stopped or the allowance ended the loop.
    Settle();
    try {
        // Items of a shared destination other than the last leave the writer open for the next
        // item.
        if (!SharedNotLast()) {
            Trace(QStringLiteral("TGridDataConverter.EndConvert DataWriter.AfterWork"));
            FDataWriter->AfterWork();
        }
    } catch (const std::exception &e) {
        // A failed AfterWork rolls back and returns early, so neither the count check nor the base
        // EndConvert runs.
        ReportException(e);
        GiveUpWork();
        return;
    }
    CheckCount();
    FinishWork();
    if (FBadFileCreator && FBadFileCreator->HasRows())
        ReportException(QStringLiteral("Please see the Bad File: ") + FBadFileCreator->FileName() +
                        QStringLiteral("."));
    Trace(QStringLiteral("TGridDataConverter.EndConvert Done"));
    TIterativeConverter::EndConvert();
}

// Turns a failure that ended the item into its message, after settling what can still be settled,
// and sets SucceededCount from the rows written, possibly written and never sent.
QString TGridDataConverter::SettleAfterFailure(const std::exception &e) {
    qint64 possiblyWritten = 0;
    QString message = ExceptionMessage(e);
    // When the destination is lost, pending batches are still collected where it answers, and the
    // rows held but not yet sent are counted as not sent.
    if (const auto *lost = dynamic_cast<const EDestinationLost *>(&e)) {
        possiblyWritten = lost->PossiblyWritten();
        if (Pending())
            Abandon(false, true);
    } else {
        // The source (or anything but the destination) failed: the rows read
        // so far still go where they belong.
        try {
            Settle();
        } catch (const EDestinationLost &settling) {
            possiblyWritten = settling.PossiblyWritten();
            message += QStringLiteral(" ") + settling.Message();
        }
    }
    FHeld.Clear();
    FInFlight.clear();
    FInFlightSent = 0;
    possiblyWritten += FPossiblyWritten;
    // With 100 rows passed, 2 errors, 10 possibly written and 5 not sent, 83 rows are written; a
    // negative result is shown as 0.
    const qint64 written = FRowsPassed - FStatus.ErrorCount - possiblyWritten - FNotSent;
    FStatus.SucceededCount = written < 0 ? 0 : written;
    // SucceededCount is set first either way; with no row read, the returned text is empty rather
    // than the failure's message.
    if (FRowsPassed == 0)
        return QString();
    message += QStringLiteral(" Rows written: %1.").arg(FStatus.SucceededCount);
    if (possiblyWritten > 0)
        message +=
            QStringLiteral(" Rows possibly written (sent, not acknowledged): %1.").arg(possiblyWritten);
    if (FNotSent > 0)
        message += QStringLiteral(" Rows read and not sent: %1.").arg(FNotSent);
    return message;
}

// A stopped item, or one that met more failed rows than it allows, leaves
// the destination as it was; so does every item sharing its destination.
void TGridDataConverter::FinishWork() {
    // Three items share a destination and the second is stopped: the first two only add to
    // FSharedGivenUp, and the third rolls back for all of them.
    const bool givenUp = FStopped || FAllowanceExceeded || FCountCheck.Failed();
    if (SharedNotLast()) {
        FSharedGivenUp = FSharedGivenUp || givenUp;
        return;
    }
    if (givenUp || FSharedGivenUp)
        GiveUpWork();
    else
        KeepWork();
}

void TGridDataConverter::KeepWork() {
    if (!FOpenWriter)
        return;
    // std::exchange clears FOpenWriter before Commit, so a Commit that throws is not followed by a
    // second commit or rollback of the same writer.
    TDataWriter *writer = std::exchange(FOpenWriter, nullptr);
    Notice(writer->Commit());
}

void TGridDataConverter::GiveUpWork() {
    if (!FOpenWriter)
        return;
    TDataWriter *writer = std::exchange(FOpenWriter, nullptr);
    const QString notice = writer->Rollback();
    // An empty Rollback notice leaves both discarded flags unchanged.
    if (notice.isEmpty())
        return;
    FRowsDiscarded = true;
    // FRunDiscarded is only ever turned on here, and only by the rollback of a shared destination.
    FRunDiscarded = FRunDiscarded || (FConvertItem && FConvertItem->NTo1Mode());
    Notice(notice);
}

void TGridDataConverter::GiveUpAfterFailure() {
    if (!FOpenWriter)
        return;
    // An earlier item of a shared destination only marks the run as given up; the last item does
    // the rollback.
    if (FConvertItem && SharedNotLast()) {
        FSharedGivenUp = true;
        return;
    }
    try {
        GiveUpWork();
    } catch (const std::exception &e) {
        TLog::GetLogger().Error(ExceptionMessage(e));
    }
}

void TGridDataConverter::EndRun() {
    // The flag is cleared first, so only the rollback of a writer still open at the end of the run
    // can set it again.
    FRowsDiscarded = false;
    GiveUpWork();
}

void TGridDataConverter::Cleanup() {
    // The bad file is ended before the reader closes; pointers that Init left null after an early
    // failure skip their step.
    if (FBadFileCreator)
        FBadFileCreator->EndCreate();
    if (FDataReader)
        FDataReader->Close();
}

bool TGridDataConverter::HasNext() {
    return FDataReader->HasNext();
}

void TGridDataConverter::Next() {
    FDataReader->Next();
}

bool TGridDataConverter::IgnoreTotalRows() {
    // A total of -1, or one the reader marks as untrusted, is ignored.
    return FDataReader->IsTotalRowsUntrusted() || FStatus.TotalRows < 0;
}

void TGridDataConverter::CalcTotalRows() {
    FStatus.TotalRows = FDataReader->TotalRows();
    Trace(QStringLiteral("CalcTotalRows: ") + QString::number(FStatus.TotalRows));
}

qint64 TGridDataConverter::GetRowIndex() {
    return FDataReader->RowIndex();
}

void TGridDataConverter::ConvertOneRecord() {
    TDataReader &reader = *FDataReader;
    TDataWriter &writer = *FDataWriter;
    // Every row read counts here, failed or not; the success count later subtracts errors and
    // unsettled rows from it.
    ++FRowsPassed;
    writer.ClearValues();
    for (int i = 0; i < FColumnCount; ++i) {
        const QString *value = nullptr;
        bool isNull = false;
        try {
            value = &reader.FilteredValue(i);
            isNull = reader.IsNull(i);
        } catch (const ECallStopped &) {
            // Not a failed row: the read was given up on the user's Stop.
            --FRowsPassed;
            throw;
        } catch (const std::exception &e) {
            Trace(QStringLiteral("TGridDataConverter.ConvertOneRecord DataReader.FilteredValue(") +
                  QString::number(i) + QStringLiteral(")"));
            // Any column's read failure fails the whole row; with nothing pending it is reported
            // at once, otherwise it is held so reports keep the rows' order.
            if (!Pending())
                HandleReadError(e);
            else
                Hold(THeldRow::TKind::ReadFailed, ExceptionMessage(e));
            return;
        }
        try {
            if (isNull)
                writer.SetNull(i);
            else
                writer.SetValue(i, *value);
        } catch (const std::exception &e) {
            Trace(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.SetValue(") +
                  QString::number(i) + QStringLiteral(")"));
            if (!Pending())
                HandleSetValueError(i, *value, e);
            else
                Hold(THeldRow::TKind::SetValueFailed, ExceptionMessage(e), i, *value);
            return;
        }
    }
    // When the writer's held-row count grows, this row went into a batch, and its outcome is known
    // only when the batch is flushed or collected.
    const int heldBefore = writer.HeldRows();
    try {
        writer.Write();
    } catch (const EDestinationLost &) {
        throw; // not this row's failure: the item ends
    } catch (const std::exception &e) {
        if (!Pending())
            HandleWriteError(e);
        else
            Hold(THeldRow::TKind::WriteFailed, ExceptionMessage(e));
        return;
    }
    if (writer.HeldRows() > heldBefore)
        Hold(THeldRow::TKind::Sent, QString());
    if (writer.WantsFlush())
        PassOn();
    else if (!FHeld.Empty() && writer.HeldRows() == 0 && FInFlight.empty())
        SettleHeld(); // failed rows only, nothing waits before them
}

void TGridDataConverter::TBatch::Clear() {
    Rows.clear();
    Texts.Clear();
    Sent = 0;
}

void TGridDataConverter::Hold(THeldRow::TKind kind, const QString &message, int column,
                              const QString &value) {
    THeldRow row;
    row.Kind = kind;
    // PositionRow is taken while the reader is still on this row; the position text is formed only
    // when the row is reported.
    row.Row = FDataReader->PositionRow();
    // A row that failed before reaching the destination counts at once, so
    // the allowance stops the loop right after it as it does row by row; its
    // report waits so that reports and the bad file keep the rows' order.
    if (kind == THeldRow::TKind::Sent) {
        // Slot is the row's zero-based place in the writer's batch: the third held row gets slot
        // 2, matched later against TRowFailure.Slot.
        row.Slot = FDataWriter->HeldRows() - 1;
        ++FHeld.Sent;
    } else {
        ++FStatus.ErrorCount;
    }
    if (kind != THeldRow::TKind::ReadFailed)
        row.Texts = FHeld.Texts.Add(*FDataReader, FColumnCount);
    row.Column = column;
    row.Value = value;
    row.Message = message;
    FHeld.Rows.push_back(std::move(row));
}

void TGridDataConverter::PassOn() {
    // With room 2 and two batches in flight, the oldest is collected first so that at most two
    // wait after this dispatch; a room of 0 or less settles every batch in flight and then flushes
    // the held one.
    const int room = FDataWriter->MaxBatchesOnTheirWay();
    while (!FInFlight.empty() && static_cast<int>(FInFlight.size()) >= room)
        SettleOldest();
    // When Dispatch returns false the batch is not on its way, so Settle flushes it and reports at
    // once.
    if (room > 0 && FDataWriter->Dispatch()) {
        FInFlightSent += FHeld.Sent;
        FInFlight.push_back(std::move(FHeld));
        // The held batch moves to the queue, and a cleared spare from Recycle takes its place when
        // one is left.
        FHeld = TBatch();
        if (!FSpare.empty()) {
            FHeld = std::move(FSpare.back());
            FSpare.pop_back();
        }
        return;
    }
    Settle();
}

void TGridDataConverter::Settle() {
    SettleInFlight();
    SettleHeld();
}

void TGridDataConverter::SettleInFlight() {
    while (!FInFlight.empty())
        SettleOldest();
}

void TGridDataConverter::SettleOldest() {
    std::vector<TDataWriter::TRowFailure> failures;
    try {
        // The result of Collect is matched with the front batch, so batches settle in the order
        // they were dispatched.
        failures = FDataWriter->Collect();
    } catch (const EDestinationLost &) {
        // The front batch counts as lost and the held Sent rows as not sent before the failure
        // propagates.
        Abandon(true, true);
        throw;
    }
    TBatch batch = std::move(FInFlight.front());
    FInFlight.pop_front();
    FInFlightSent -= batch.Sent;
    Report(batch, failures);
    Recycle(std::move(batch));
}

void TGridDataConverter::Recycle(TBatch &&batch) {
    batch.Clear();
    FSpare.push_back(std::move(batch));
}

void TGridDataConverter::SettleHeld() {
    std::vector<TDataWriter::TRowFailure> failures;
    // Flush runs only when the writer holds rows; otherwise the held batch has failed rows only
    // and is reported with no write failures.
    if (FDataWriter && FDataWriter->HeldRows() > 0) {
        try {
            failures = FDataWriter->Flush();
        } catch (const EDestinationLost &) {
            // Unlike the lost front batch in SettleOldest, the rows just flushed are not counted
            // as not sent.
            Abandon(false, false);
            throw;
        }
    }
    Report(FHeld, failures);
}

void TGridDataConverter::Report(TBatch &batch, const std::vector<TDataWriter::TRowFailure> &failures) {
    // Failures are indexed by slot so each held row finds its own; a failure with a negative slot
    // matches no row and is dropped.
    std::vector<const QString *> bySlot;
    for (const TDataWriter::TRowFailure &failure : failures) {
        if (failure.Slot < 0)
            continue;
        if (size_t(failure.Slot) >= bySlot.size())
            bySlot.resize(size_t(failure.Slot) + 1, nullptr);
        bySlot[size_t(failure.Slot)] = &failure.Message;
    }
    // Rows are reported in the order they were held, which keeps the reports and the bad file in
    // read order.
    for (const THeldRow &row : batch.Rows) {
        const QString *failure =
            row.Slot >= 0 && size_t(row.Slot) < bySlot.size() ? bySlot[size_t(row.Slot)] : nullptr;
        ReportHeld(batch, row, failure);
    }
    batch.Clear();
    UpdateSucceeded();
}

void TGridDataConverter::Abandon(bool frontLost, bool heldUnsent) {
    // Rows sent in a batch whose answer is lost are neither failed nor known
    // to be written; rows that failed on their own still count. Batches sent
    // after it may still have been answered.
    bool lost = frontLost;
    while (!FInFlight.empty()) {
        TBatch batch = std::move(FInFlight.front());
        FInFlight.pop_front();
        // With three batches in flight and frontLost true, the first reports only its own failed
        // rows and the next two are still collected; a batch whose Collect throws reports its
        // failed rows, and the one after it is tried again.
        if (!lost) {
            try {
                Report(batch, FDataWriter->Collect());
                continue;
            } catch (const EDestinationLost &other) {
                FPossiblyWritten += other.PossiblyWritten();
            }
        }
        lost = false;
        ReportFailedOnly(batch);
    }
    FInFlightSent = 0;
    ReportFailedOnly(FHeld);
    // Held Sent rows count as not sent only when the caller says so.
    if (heldUnsent)
        FNotSent += FHeld.Sent;
    if (FDataWriter)
        FDataWriter->DropHeld();
    FHeld.Clear();
}

void TGridDataConverter::ReportFailedOnly(const TBatch &batch) {
    for (const THeldRow &row : batch.Rows)
        if (row.Kind != THeldRow::TKind::Sent)
            ReportHeld(batch, row, nullptr);
}

void TGridDataConverter::UpdateSucceeded() {
    // With 50 rows passed, 4 errors and 10 unsettled rows, 36 rows have succeeded.
    const qint64 succeeded = FRowsPassed - FStatus.ErrorCount - UnsettledRows();
    FStatus.SucceededCount = succeeded < 0 ? 0 : succeeded;
}

void TGridDataConverter::ReportHeld(const TBatch &batch, const THeldRow &row, const QString *writeFailure) {
    const QString position = FDataReader->PositionTextOf(row.Row);
    switch (row.Kind) {
    case THeldRow::TKind::Sent:
        // A Sent row with no matching failure was written and needs no report.
        if (writeFailure)
            ReportWriteFailure(position, batch.Texts.Row(row.Texts), *writeFailure);
        return;
    case THeldRow::TKind::ReadFailed:
        // Unlike the set-value and write cases, no bad-file row is written here, as the row has no
        // texts.
        ReportRecordError(QStringLiteral("Read Data Error, at: ") + position, row.Message);
        return;
    case THeldRow::TKind::SetValueFailed:
        ReportSetValueFailure(position, row.Column, row.Value, batch.Texts.Row(row.Texts), row.Message);
        return;
    case THeldRow::TKind::WriteFailed:
        // true: this write failure was already counted when the row was held, so it is not counted
        // again.
        ReportWriteFailure(position, batch.Texts.Row(row.Texts), row.Message, true);
        return;
    }
}

void TGridDataConverter::HandleReadError(const std::exception &e) {
    ++FStatus.ErrorCount;
    ReportRecordError(QStringLiteral("Read Data Error, at: ") + FDataReader->PositionText(), e);
}

void TGridDataConverter::HandleSetValueError(int index, const QString &value, const std::exception &e) {
    ++FStatus.ErrorCount;
    const QString text = QStringLiteral("Set Value Error, at ") + FDataReader->PositionText() +
                         QStringLiteral(", Col: ") + QString::number(index) + QStringLiteral(" [") +
                         FDataReader->FieldName(index) + QStringLiteral("]") + QStringLiteral(", Value: ") +
                         value;
    // WriteRow without values copies the reader's current row, which is still the failing one
    // here.
    if (FBadFileCreator)
        FBadFileCreator->WriteRow();
    ReportRecordError(text, e);
}

void TGridDataConverter::ReportSetValueFailure(const QString &position, int index, const QString &value,
                                               const QStringList &values, const QString &message) {
    const QString text = QStringLiteral("Set Value Error, at ") + position + QStringLiteral(", Col: ") +
                         QString::number(index) + QStringLiteral(" [") + FDataReader->FieldName(index) +
                         QStringLiteral("]") + QStringLiteral(", Value: ") + value;
    if (FBadFileCreator)
        FBadFileCreator->WriteRow(values);
    ReportRecordError(text, message);
}

void TGridDataConverter::HandleWriteError(const std::exception &e) {
    // Values are read with Value(i) for both the report and the bad file.
    QStringList values;
    values.reserve(FColumnCount);
    for (int i = 0; i < FColumnCount; ++i)
        values.append(FDataReader->Value(i));
    ReportWriteFailure(FDataReader->PositionText(), values, ExceptionMessage(e));
}

void TGridDataConverter::ReportWriteFailure(const QString &position, const QStringList &values,
                                            const QString &message, bool counted) {
    // before is the error count prior to this row: rows with 0 to 19 earlier errors get a trace,
    // the row with 20 gets the single "Error Count>20" line, and later rows get none.
    const qint64 before = counted ? FStatus.ErrorCount - 1 : FStatus.ErrorCount;
    if (before < MaxWriteErrorTraces)
        Trace(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write ") + position +
              QStringLiteral(": ") + message);
    else if (before == MaxWriteErrorTraces)
        Trace(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20"));
    if (!counted)
        ++FStatus.ErrorCount;
    QString text = QStringLiteral("Write Data Error, at: ") + position + QStringLiteral("\r\n");
    for (int i = 0; i < values.size(); ++i) {
        // Values are trimmed only in the report text; the bad file gets them as they are.
        const QString value = values[i].trimmed();
        text += QStringLiteral("Col: ") + QString::number(i) + QStringLiteral("  Value: ") + value +
                QStringLiteral("  Length: ") + QString::number(value.length()) + QStringLiteral("\r\n");
    }
    if (FBadFileCreator)
        FBadFileCreator->WriteRow(values);
    ReportRecordError(text, message);
}
