#pragma once

#include "engine/UIterativeConverter.h"
#include "engine/URowTexts.h"
#include "rows/UDataWriter.h"

#include <QStringList>

#include <deque>
#include <vector>

class TGridConvertItem;
class TDataReader;
class TBadFileCreator;

// The record loop over a convert item: rows from the item's reader into the
// item's writer, failed rows into the item's bad file.
class TGridDataConverter : public TIterativeConverter {
public:
    TGridDataConverter();
    ~TGridDataConverter() override;

    // The item to run (the session's convert item; not owned); set by the
    // session executor before Execute.
    void SetConvertItem(TGridConvertItem *item) { FConvertItem = item; }
    TGridConvertItem *ConvertItem() const { return FConvertItem; }

    int ColumnCount() const { return FColumnCount; }
    TDataReader *DataReader() const { return FDataReader; }
    TDataWriter *DataWriter() const { return FDataWriter; }
    TBadFileCreator *BadFileCreator() const { return FBadFileCreator; }

    // A new run of a session: a destination shared by several items is
    // prepared (and, for "Replace", emptied) again by the first item that
    // gets as far.
    void StartRun() {
        FSharedDestStarted = false;
        FSharedGivenUp = false;
        FRunDiscarded = false;
        FOpenWriter = nullptr;
        ClearStop();
    }
    // The end of a run: work a destination still holds aside (a destination
    // shared by items whose last item never ended) is given up.
    void EndRun();
    // The last item's rows were set aside and given up: none of them is in
    // the destination.
    bool RowsDiscarded() const { return FRowsDiscarded; }
    // The rows of a destination shared by the run's items were given up.
    bool RunDiscarded() const { return FRunDiscarded; }
    // Rows of the current (or last) item taken from the source.
    qint64 RowsRead() const { return FRowsPassed; }

    // Whether each item's rows are checked by counting, once they are all
    // acknowledged and before the destination keeps them: the records the
    // item added must be its rows read less its failed rows. An item whose
    // check fails is given up like one that failed (a Replace keeps the old
    // collection).
    void SetVerifyCount(bool on) { FVerifyCount = on; }
    struct TCountCheck {
        bool Ran = false;
        qint64 Expected = 0; // rows read less failed rows
        qint64 Found = 0;    // records the item added to the destination
        // Why the check could not be made (then it failed), or empty.
        QString Problem;
        bool Failed() const { return Ran && (!Problem.isEmpty() || Expected != Found); }
    };
    const TCountCheck &CountCheck() const { return FCountCheck; }

protected:
    void Init() override;
    void StartConvert() override;
    void EndConvert() override;
    void Cleanup() override;
    bool HasNext() override;
    void Next() override;
    void ConvertOneRecord() override;
    bool IgnoreTotalRows() override;
    void CalcTotalRows() override;
    qint64 GetRowIndex() override;
    void BeforeFirstRow() override;
    int UnsettledRows() const override { return FHeld.Sent + FInFlightSent; }
    QString SettleAfterFailure(const std::exception &e) override;
    void GiveUpAfterFailure() override;

private:
    // A row whose outcome waits for the destination's answer on its batch,
    // or that failed while earlier rows wait: errors are reported in row
    // order whatever the batch size.
    struct THeldRow {
        enum class TKind { Sent, ReadFailed, SetValueFailed, WriteFailed };
        TKind Kind = TKind::Sent;
        int Slot = -1; // the row's place among the destination's held rows
        int Column = -1;
        qint64 Row = 0; // the reader's PositionRow
        int Texts = -1; // the row's source texts in its batch's Texts
        QString Value;
        QString Message;
    };
    // The rows of one batch of the destination, in row order.
    struct TBatch {
        std::vector<THeldRow> Rows;
        TRowTexts Texts;
        int Sent = 0; // rows handed to the destination
        bool Empty() const { return Rows.empty(); }
        void Clear();
    };

    bool Pending() const { return !FHeld.Empty() || !FInFlight.empty(); }
    void Hold(THeldRow::TKind kind, const QString &message, int column = -1,
              const QString &value = QString());
    // A full batch goes on its way once there is room for it beside the
    // batches already on theirs (the oldest are settled to make it).
    void PassOn();
    // Waits for the oldest batch on its way and reports its rows' fates.
    void SettleOldest();
    void SettleInFlight();
    // Sends the destination's held rows and reports their fates.
    void SettleHeld();
    void Settle();
    void Report(TBatch &batch, const std::vector<TDataWriter::TRowFailure> &failures);
    // The destination went away: rows that failed on their own are reported,
    // batches still on their way are waited for; frontLost: the oldest
    // batch's answer was lost; heldUnsent: the held rows were never sent.
    void Abandon(bool frontLost, bool heldUnsent);
    void ReportFailedOnly(const TBatch &batch);
    void Recycle(TBatch &&batch);
    void UpdateSucceeded();
    void ReportHeld(const TBatch &batch, const THeldRow &row, const QString *writeFailure);
    // counted: the row's error is in ErrorCount already.
    void ReportWriteFailure(const QString &position, const QStringList &values, const QString &message,
                            bool counted = false);
    void ReportSetValueFailure(const QString &position, int index, const QString &value,
                               const QStringList &values, const QString &message);
    void HandleReadError(const std::exception &e);
    void HandleSetValueError(int index, const QString &value, const std::exception &e);
    void HandleWriteError(const std::exception &e);
    bool SharedNotLast() const;
    void CountBefore();
    void CheckCount();
    // The destination's work ends: kept when the item ended well, else given up.
    void FinishWork();
    void KeepWork();
    void GiveUpWork();

    TGridConvertItem *FConvertItem = nullptr;
    int FColumnCount = 0;
    TDataReader *FDataReader = nullptr;
    TDataWriter *FDataWriter = nullptr;
    TBadFileCreator *FBadFileCreator = nullptr;
    // The batch being filled, the batches on their way to the destination
    // (the oldest first), and settled ones whose room is used again.
    TBatch FHeld;
    std::deque<TBatch> FInFlight;
    std::vector<TBatch> FSpare;
    int FInFlightSent = 0;
    // When the destination went away: rows sent in batches besides the one
    // whose loss was raised, and rows held and never sent.
    qint64 FPossiblyWritten = 0;
    qint64 FNotSent = 0;
    // Rows of this item that went through ConvertOneRecord.
    qint64 FRowsPassed = 0;
    bool FSharedDestStarted = false;
    // The destination whose work began (BeforeWork) and is neither kept nor
    // given up yet.
    TDataWriter *FOpenWriter = nullptr;
    // An item of a shared destination failed or stopped: the last one gives
    // the work up instead of keeping it.
    bool FSharedGivenUp = false;
    bool FRowsDiscarded = false;
    bool FRunDiscarded = false;
    bool FVerifyCount = false;
    // Records in the destination before the item's first row; -1 when not counted.
    qint64 FCountBefore = -1;
    TCountCheck FCountCheck;
};
