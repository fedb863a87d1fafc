#include "engine/UIterativeConverter.h"

#include "log/ULog.h"
#include "platform/UClassName.h"
#include "platform/UExceptions.h"
#include "platform/UInFlightCall.h"

namespace {

const QString StepHasNext = QStringLiteral("HasNext");
const QString StepConvertOneRecord = QStringLiteral("ConvertOneRecord");
const QString StepDoAfterConvertOneRecord = QStringLiteral("DoAfterConvertOneRecord");
const QString StepNext = QStringLiteral("Next");

// At most this many row errors of an item reach the error log.
constexpr int MaxLoggedRecordErrors = 5;

} // namespace

bool TIterativeConverter::Execute() {
    // Nothing of the previous item counts for this one, even when it fails early.
    FStatus.SucceededCount = 0;
    FStatus.ErrorCount = 0;
    FAllowanceExceeded = false;
    bool rowsBegan = false;
    try {
        Init();
        StartConvert();
        rowsBegan = true;
        RunRows();
        EndConvert();
    } catch (const ECallStopped &) {
        // A stop cut short a call the source was waiting on: the item ends as
        // stopped, with what it wrote, as when the stop came between rows.
        FStopped = true;
        if (rowsBegan)
            EndStopped();
        Cleanup();
        return true;
    } catch (const std::exception &e) {
        QString message;
        if (rowsBegan) {
            try {
                message = SettleAfterFailure(e);
            } catch (const std::exception &settling) {
                message = ExceptionMessage(settling);
            }
        }
        GiveUpAfterFailure();
        Cleanup();
        if (message.isEmpty())
            throw;
        throw EError(message);
    } catch (...) {
        Cleanup();
        throw;
    }
    Cleanup();
    return true;
}

void TIterativeConverter::RunRows() {
    FRecordIndex = 0;
    FSourceEnded = false;
    FCurrentStep = StepHasNext;
    // The step is not set back to "HasNext" on later rows: a failing HasNext
    // after the first row is reported with the step "Next".
    bool first = true;
    for (;;) {
        const bool hasNext = HasNext();
        if (first) {
            first = false;
            if (FStopPoll)
                FStopPoll();
            // Stopped before the first row: the destination stays as it was.
            if (FStopped)
                break;
            BeforeFirstRow();
        }
        if (!hasNext) {
            FSourceEnded = true;
            break;
        }
        if (NeedStop())
            break;
        FCurrentStep = StepConvertOneRecord;
        ConvertOneRecord();
        FCurrentStep = StepDoAfterConvertOneRecord;
        DoAfterConvertOneRecord();
        FCurrentStep = StepNext;
        Next();
        ++FRecordIndex;
    }
}

void TIterativeConverter::EndStopped() {
    try {
        EndConvert();
    } catch (const std::exception &e) {
        QString message;
        try {
            message = SettleAfterFailure(e);
        } catch (const std::exception &settling) {
            message = ExceptionMessage(settling);
        }
        GiveUpAfterFailure();
        Cleanup();
        throw EError(message.isEmpty() ? ExceptionMessage(e) : message);
    }
}

void TIterativeConverter::StartConvert() {
    FLoggedErrorCount = 0;
    CalcTotalRows();
    FStatus.Start();
}

void TIterativeConverter::EndConvert() {
    // A source that could not count its rows (a query) has told them by now.
    if (FSourceEnded && FStatus.TotalRows < 0)
        FStatus.TotalRows = FRecordIndex;
    else if (FSourceEnded)
        CompareWithCount();
    if (!FStopped)
        FStatus.FixTotal();
    FStatus.Finish();
}

bool TIterativeConverter::NeedStop() {
    if (FStopped)
        return true;
    if (FErrorsToAllow > 0 && FStatus.ErrorCount > FErrorsToAllow) {
        FAllowanceExceeded = true;
        FStatus.Message = QStringLiteral("Maxinum error count (") + QString::number(FErrorsToAllow) +
                          QStringLiteral(") exceeded. ");
        TLog::GetLogger().Info(FStatus.Message);
        FStatus.FireMessage();
        return true;
    }
    // The count taken before reading only drives progress: the loop goes on
    // while the source has rows, so rows added since the count still land.
    return false;
}

// The rows read are the item's true total; a count that said otherwise
// (rows added or removed between the count and the read) is logged.
void TIterativeConverter::CompareWithCount() {
    if (IgnoreTotalRows() || FRecordIndex == FStatus.TotalRows)
        return;
    FStatus.Message = QStringLiteral("The source gave %1 rows where its count said %2.")
                          .arg(FRecordIndex)
                          .arg(FStatus.TotalRows);
    TLog::GetLogger().Info(FStatus.Message);
    FStatus.FireMessage();
    FStatus.TotalRows = FRecordIndex;
}

void TIterativeConverter::Notice(const QString &text) {
    if (text.isEmpty())
        return;
    TLog::GetLogger().Info(text);
    const QString message = FStatus.Message;
    FStatus.Message = text;
    try {
        FStatus.FireMessage();
    } catch (...) {
        FStatus.Message = message;
        throw;
    }
    FStatus.Message = message;
}

void TIterativeConverter::DoAfterConvertOneRecord() {
    const qint64 succeeded = GetRowIndex() - FStatus.ErrorCount - UnsettledRows();
    FStatus.SucceededCount = succeeded < 0 ? 0 : succeeded;
    FStatus.FireProgress();
    if (FProcessEvents)
        FProcessEvents();
}

void TIterativeConverter::ReportException(const std::exception &e) {
    ReportException(ExceptionMessage(e));
}

void TIterativeConverter::ReportException(const QString &message) {
    FStatus.LastError =
        QStringLiteral("On record index ") + QString::number(GetRowIndex()) + QStringLiteral(", ") + message;
    FStatus.FireError();
    TLog::GetLogger().Error(message);
}

void TIterativeConverter::ReportRecordError(const QString &text, const std::exception &e) {
    ReportRecordError(text, ExceptionMessage(e));
}

void TIterativeConverter::ReportRecordError(const QString &text, const QString &message) {
    FStatus.LastError = text + QStringLiteral("\r\n") + message;
    FStatus.FireError();
    LogRecordError(message);
}

void TIterativeConverter::LogRecordError(const std::exception &e) {
    LogRecordError(ExceptionMessage(e));
}

void TIterativeConverter::LogRecordError(const QString &message) {
    if (FLoggedErrorCount < MaxLoggedRecordErrors) {
        TLog::GetLogger().Error(message);
        ++FLoggedErrorCount;
    }
}
