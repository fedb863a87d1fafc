#pragma once

#include "engine/UConvertStatus.h"

#include <QString>

#include <exception>
#include <functional>

// The generic record loop: one row at a time until the source is done, the
// error allowance is exceeded, the expected rows are converted or the user
// stops. Everything it reports goes through Status.
class TIterativeConverter {
public:
    TIterativeConverter() = default;
    TIterativeConverter(const TIterativeConverter &) = delete;
    TIterativeConverter &operator=(const TIterativeConverter &) = delete;
    virtual ~TIterativeConverter() = default;

    // Runs one item: Init, StartConvert, the rows, EndConvert; Cleanup always
    // runs, and an exception then continues to the caller.
    bool Execute();
    // The loop ends before the next row.
    void Stop() { FStopped = true; }
    bool IsStopped() const { return FStopped; }
    // The item's loop ended because more rows failed than it allows.
    bool AllowanceExceeded() const { return FAllowanceExceeded; }

    TConvertStatus &Status() { return FStatus; }
    const TConvertStatus &Status() const { return FStatus; }
    int ErrorsToAllow() const { return FErrorsToAllow; }
    void SetErrorsToAllow(int count) { FErrorsToAllow = count; }
    // Rows passed through the loop in this item.
    qint64 RecordIndex() const { return FRecordIndex; }
    // "HasNext", "ConvertOneRecord", "DoAfterConvertOneRecord" or "Next".
    const QString &CurrentStep() const { return FCurrentStep; }

    // Called on the run's thread between two rows: where a run takes a stop
    // asked for from another thread (and calls Stop). None by default.
    using TProcessEvents = std::function<void()>;
    void SetProcessEvents(TProcessEvents hook) { FProcessEvents = std::move(hook); }
    // Called once per item after the source has answered for its first rows
    // and before the destination is touched, so that a stop asked for while
    // the source was opened is seen before anything is written. None by default.
    void SetStopPoll(TProcessEvents hook) { FStopPoll = std::move(hook); }
    // A new run: a stop of the previous run no longer holds. A stop asked for
    // before an item's rows holds for it (the loop writes nothing).
    void ClearStop() { FStopped = false; }

protected:
    virtual void Init() {}
    virtual void StartConvert();
    virtual void EndConvert();
    virtual void Cleanup() {}
    virtual bool HasNext() = 0;
    virtual void Next() = 0;
    virtual void ConvertOneRecord() = 0;
    virtual bool IgnoreTotalRows() { return FStatus.TotalRows == -1; }
    virtual void CalcTotalRows() = 0;
    virtual qint64 GetRowIndex() = 0;
    // Once per item, after the source answered its first HasNext (delivered
    // its first rows or said it has none): nothing in the destination changes
    // before the source has shown it can be read.
    virtual void BeforeFirstRow() {}
    // Rows taken from the source whose outcome is not known yet (held by a
    // destination that writes in batches); not counted as succeeded.
    virtual int UnsettledRows() const { return 0; }
    // The item failed after its rows began: a converter settles what it can
    // and may give a message of its own (with its counts) instead of the
    // failure's; empty keeps the failure's message.
    virtual QString SettleAfterFailure(const std::exception & /*e*/) { return QString(); }
    // The item failed: what its destination set aside for it is given up.
    // Never raises.
    virtual void GiveUpAfterFailure() {}

    void DoAfterConvertOneRecord();
    bool NeedStop();
    // Start and end failures: "On record index " + row + ", " + message.
    void ReportException(const std::exception &e);
    void ReportException(const QString &message);
    // Row failures: LastError := text + CR LF + message; at most five error log lines per item.
    void ReportRecordError(const QString &text, const std::exception &e);
    void ReportRecordError(const QString &text, const QString &message);
    void LogRecordError(const std::exception &e);
    void LogRecordError(const QString &message);
    // A line for the log (through OnMessage) that leaves Status.Message as it was.
    void Notice(const QString &text);

    bool FStopped = false;
    bool FAllowanceExceeded = false;
    int FErrorsToAllow = 0;
    TConvertStatus FStatus;
    int FLoggedErrorCount = 0;
    qint64 FRecordIndex = 0;
    // The loop ended because the source had no more rows.
    bool FSourceEnded = false;
    QString FCurrentStep;
    TProcessEvents FProcessEvents;
    TProcessEvents FStopPoll;

private:
    void RunRows();
    // EndConvert after a stop that cancelled a call in flight.
    void EndStopped();
    void CompareWithCount();
};
