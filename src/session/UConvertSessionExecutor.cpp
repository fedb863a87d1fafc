/*
 * Drives one conversion run. Execute checks the session, starts the batch table, binds the convert
 * outputer to the converter's status and calls Convert; any exception becomes an error line and a
 * false result. Convert walks the session's items in order, configures each one, runs the grid
 * converter's record loop when the item needs it, sorts the outcome into a state and records it in
 * the batch table and FItemResults. Stopping involves Stop, the optional stop request (polled
 * before each item and by the converter's hooks between rows) and the FStopped flag, which is
 * cleared when a run ends.
 */
#include "session/UConvertSessionExecutor.h"

#include "engine/UBadFileCreator.h"
#include "engine/UBatchOutputer.h"
#include "engine/UConvertOutputer.h"
#include "engine/UConvertStatus.h"
#include "engine/UGridDataConverter.h"
#include "log/UExceptionStat.h"
#include "log/ULog.h"
#include "options/UConvertMiscOptions.h"
#include "options/UConvertTypeOptions.h"
#include "options/USourceOptions.h"
#include "options/USourceSetOptions.h"
#include "platform/UClassName.h"
#include "platform/UExceptions.h"
#include "platform/UFolders.h"
#include "platform/UInFlightCall.h"
#include "session/UConvertItem.h"
#include "session/UConvertSession.h"

namespace {

// A function-local static shared by every executor; it stays empty until SetWindowModeQuery
// installs a query.
std::function<bool()> &WindowModeQuery() {
    static std::function<bool()> query;
    return query;
}

TLogger &Global() {
    return TLog::GetLogger();
}

} // namespace

void TConvertSessionExecutor::SetWindowModeQuery(std::function<bool()> query) {
    WindowModeQuery() = std::move(query);
}

TConvertSessionExecutor::TConvertSessionExecutor() : FConverter(std::make_unique<TGridDataConverter>()) {
    // Both converter hooks poll the stop request, so a signal is noticed during long row loops and
    // not only between items.
    FConverter->SetProcessEvents([this] { PollStopRequest(); });
    FConverter->SetStopPoll([this] { PollStopRequest(); });
}

void TConvertSessionExecutor::PollStopRequest() {
    // Once stopped, polling returns at once, so the request is not asked again and a poll does not
    // call Stop a second time.
    if (FStopped || !FStopRequest || !FStopRequest())
        return;
    FStoppedOnRequest = true;
    Stop();
}

TConvertSessionExecutor::~TConvertSessionExecutor() = default;

void TConvertSessionExecutor::SetSession(TTaskSession *session) {
    TSessionExecutor::SetSession(session);
    FConvertSession = dynamic_cast<TConvertSession *>(session);
    // The base class stores the session first. A null session is accepted and clears the
    // converter's convert item; only a non-null session of another type is refused.
    if (session && !FConvertSession)
        throw EError(QStringLiteral("TConvertSessionExecutor.SetSession: not a convert session"));
    FConverter->SetConvertItem(FConvertSession ? &FConvertSession->ConvertItem() : nullptr);
}

void TConvertSessionExecutor::SetOutputer(TOutputer *outputer) {
    TSessionExecutor::SetOutputer(outputer);
    // Any other kind of outputer leaves FConvertOutputer null, and Execute then skips binding it
    // to the converter's status.
    FConvertOutputer = dynamic_cast<TConvertOutputer *>(outputer);
}

bool TConvertSessionExecutor::Execute() {
    bool result = false;
    // The session copy is made before any check. DumpRecentSession catches its own errors, so it
    // cannot fail the run.
    DumpRecentSession();
    try {
        if (!FConvertSession)
            throw EError(QStringLiteral("TConvertSessionExecutor.Execute: no session"));
        FItemCount = FConvertSession->ItemCount();
        if (FBatchOutputer) {
            FBatchOutputer->Start();
            FBatchOutputer->SetItemCount(FItemCount);
        }
        if (FConvertOutputer) {
            FConvertOutputer->SetStatus(&FConverter->Status());
            FConvertOutputer->Bind();
        }
        Convert();
        result = true;
    } catch (const std::exception &e) {
        const QString message = ExceptionMessage(e);
        // The sink may be what failed; the error line below still reaches the log.
        try {
            WriteLine(message);
        } catch (const std::exception &) {
        }
        Global().Error(QStringLiteral("In TConvertSessionExecutor.Execute, ") + message);
        // Work a destination holds aside is given up with the run.
        try {
            FConverter->EndRun();
        } catch (const std::exception &) {
        }
        // A failed run leaves the stop flag clear, just as the normal end of Convert does, so the
        // next Execute does not start stopped.
        FStopped = false;
    }
    TExceptionStat::ReportIfErrors(QStringLiteral("Convert Has Exception."));
    return result;
}

void TConvertSessionExecutor::Stop() {
    FStopped = true;
    FConverter->Stop();
    // A statement or a reply the run waits for ends now, not when the server answers.
    TInFlightCall::CancelAll();
    // Goes to the outputer only, not to the debug log, unlike lines written through Say.
    WriteLine(QStringLiteral("Stopped"));
}

void TConvertSessionExecutor::Convert() {
    const QString noun =
        TConvertTypeOptions::PluralWordOf(FConvertSession->ConvertTypeOptions().SourceType());
    // Every run counter is reset here, so the counts and results describe only this Convert's
    // items.
    FTotalRecords = 0;
    FFailedItemCount = 0;
    FPartlyItemCount = 0;
    FVerifyFailedItemCount = 0;
    FItemResults.clear();
    QStringList failedNames;
    QStringList succeededNames;
    int attempted = 0;

    // A stop holds for the rest of this run, and ends with it.
    const TInFlightCall::TRunScope run;
    // The convert item and the converter are started once per run, before any item. The
    // converter's EndRun follows after the loop, or in Execute's catch when Convert throws.
    FConvertSession->ConvertItem().StartRun();
    FConverter->StartRun();
    Say(QStringLiteral("Start Convert"));
    ReportUnmappedItems();
    // Cleared before the loop, so StoppedOnRequest tells whether a request stopped this run and
    // not an earlier one.
    FStoppedOnRequest = false;
    for (int i = 0; i < FItemCount; ++i) {
        // Polling before each item lets a stop request end the run between items. FStopped may
        // also have been set during the previous item, through Stop or the converter's hooks.
        PollStopRequest();
        if (FStopped)
            break;
        // attempted counts every item the loop entered, including those that then fail in
        // ConfigOne; items left after a stop are not counted.
        ++attempted;
        FItemTimer.start();
        FItemConverted = false;
        try {
            FConvertSession->ConfigOne(i);
        } catch (const std::exception &e) {
            // A configuration failure is recorded as Failed under its index, because no source
            // name is known yet. The item skips conversion and AfterConvertOne.
            ItemFailed(ExceptionMessage(e), QStringLiteral("ConvertSession.ConfigOne(%1)").arg(i));
            failedNames.append(QStringLiteral("Item on index: %1").arg(i));
            continue;
        }

        TSourceOptions *source = FConvertSession->ConvertItem().SourceOptions();
        // Falls back to the index when the source has no display name, for example "Item on index:
        // 3".
        QString name = source ? source->DisplayName() : QString();
        if (name.isEmpty())
            name = QStringLiteral("Item on index: %1").arg(i);

        if (FConvertSession->NeedConvert()) {
            try {
                FItemConverted = true;
                FConverter->Status().SourceDesc.clear();
                // The converter counts rows for verification whenever the verify level is anything
                // but Off.
                FConverter->SetVerifyCount(FConvertSession->MiscOptions().Verify() !=
                                           TConvertMiscOptions::TVerifyLevel::Off);
                FConverter->Execute();
            } catch (const std::exception &e) {
                const QString message = ExceptionMessage(e);
                // When the converter has a current step, that step is logged as the likely reason
                // in place of the exception text. The failure lines still carry the message.
                const QString reason =
                    FConverter->CurrentStep().isEmpty() ? message : FConverter->CurrentStep();
                Global().Debug(QStringLiteral("MaybeExceptReason: %1 , DataIndex: %2. ")
                                   .arg(reason)
                                   .arg(FConverter->RecordIndex()));
                ItemFailed(message, QStringLiteral("GridDataConverter.Execute"));
                // What a failed item wrote is in the destination all the same,
                // unless it was written aside and given up.
                if (!FConverter->RowsDiscarded())
                    FTotalRecords += FConverter->Status().SucceededCount;
                failedNames.append(name);
                continue;
            }
        }

        // A read cancelled by the stop request ends the loop before the
        // request was seen between rows: it is taken (and said) now.
        if (FConverter->IsStopped())
            PollStopRequest();

        try {
            // A failure after the item is only logged at debug level; it does not change the
            // item's state.
            FConvertSession->AfterConvertOne(i);
        } catch (const std::exception &e) {
            Global().Debug(
                QStringLiteral("ConvertSession.AfterConvertOne(%1): %2").arg(i).arg(ExceptionMessage(e)));
        }

        const TConvertStatus &status = FConverter->Status();
        // Rows that were written aside and then discarded do not count toward the run total.
        if (!FConverter->RowsDiscarded())
            FTotalRecords += status.SucceededCount;
        QString state;
        // States are tried in this order and the first match wins: allowance exceeded, failed
        // count check, stopped or some failed rows (Partly), otherwise Success. Example: 1000 rows
        // read with 3 errors and a passing check ends Partly; the same item with a failing check
        // ends Failed (verify).
        if (FConverter->AllowanceExceeded()) {
            // More rows failed than the session allows: the rows after the
            // stop were never read, so the item did not do its job.
            WriteLine(QStringLiteral("Convert Failed"));
            state = StateFailed;
            ++FFailedItemCount;
            failedNames.append(name);
        } else if (ReportCountCheck()) {
            WriteLine(QStringLiteral("Convert Failed"));
            state = StateFailedVerify;
            ++FFailedItemCount;
            ++FVerifyFailedItemCount;
            failedNames.append(name);
        } else if (FConverter->IsStopped() || status.ErrorCount > 0) {
            state = StatePartly;
            ++FPartlyItemCount;
            failedNames.append(name);
        } else {
            state = StateSuccess;
            succeededNames.append(name);
        }
        // The batch row and the result entry are written once for each item that reaches this
        // point. Items that failed earlier were already recorded by ItemFailed.
        BatchRow(state);
        RecordItem(state);
    }
    // The stop flag is cleared so the executor can run again; StoppedOnRequest still records
    // whether the request caused the stop.
    FStopped = false;
    FConverter->EndRun();
    // When the converter discarded the whole run, the total and every item's written count drop to
    // zero, while the item states stay as they were.
    if (FConverter->RunDiscarded()) {
        FTotalRecords = 0;
        for (TRunSummary::TItem &item : FItemResults)
            item.RowsWritten = 0;
    }

    Say(QStringLiteral("Total Convert Records: %1").arg(FTotalRecords));
    Say(QStringLiteral("End Convert"));
    // The summary is given only for runs of two or more items.
    if (FItemCount > 1)
        SaySummary(attempted, failedNames, noun);
    if (FBatchOutputer)
        FBatchOutputer->ShowTotal(FTotalRecords);
    FConvertSession->SourceSetOptions().AfterConvert(succeededNames);
}

// A table chosen for the run that the maps leave out would otherwise be
// missing from the result without a word.
void TConvertSessionExecutor::ReportUnmappedItems() {
    // Each unmapped item becomes a Skipped row in the batch table with an empty destination;
    // without a batch table it is only said.
    for (const QString &name : FConvertSession->UnmappedItems()) {
        Say(QStringLiteral("Skipped %1: it is selected, but no collection map names it.").arg(name));
        if (!FBatchOutputer)
            continue;
        FBatchOutputer->SetSource(name);
        FBatchOutputer->SetState(StateSkipped);
        FBatchOutputer->SetDest(QString());
    }
}

void TConvertSessionExecutor::SaySummary(int attempted, const QStringList &failedNames, const QString &noun) {
    // Partly items are in failedNames too, so they count as failed here. Example: 5 attempted with
    // 1 Failed and 1 Partly gives Succeeded 3 and Failed (partly) 2. Items skipped because of a
    // stop count in the total but not in Converted.
    const auto failed = static_cast<int>(failedNames.size());
    Say(QStringLiteral("Total %1 %2").arg(FItemCount).arg(noun));
    Say(QStringLiteral("Converted %1 %2").arg(attempted).arg(noun));
    Say(QStringLiteral("Succeeded %1 %2").arg(attempted - failed).arg(noun));
    Say(QStringLiteral("Failed (partly) %1 %2").arg(failed).arg(noun));
    if (failed == 0)
        return;
    Say(QStringLiteral("Failed (partly) %1:").arg(noun));
    for (const QString &name : failedNames)
        Say(name);
}

void TConvertSessionExecutor::DumpRecentSession() {
    // A copy is made only when a window-mode query is installed, it answers true, and a session is
    // set.
    if (!WindowModeQuery() || !WindowModeQuery()() || !FConvertSession)
        return;
    // The copy serves error reports; failing to make it must not stop the run.
    try {
        const QString fileName = GetAppDataFolder(QStringLiteral("Tallowmere")) + QStringLiteral("recent.") +
                                 FConvertSession->DefaultExt();
        // A non-empty string from TryCreateFile gives the reason the file cannot be made. The copy
        // is then skipped, with a debug line.
        const QString reason = TryCreateFile(fileName);
        if (!reason.isEmpty()) {
            Global().Debug(
                QStringLiteral("Cannot create template session file \"%1\": %2").arg(fileName, reason));
            return;
        }
        FConvertSession->WriteOptions(fileName);
        // The text of the written file goes to the debug log, so the session's settings appear
        // there.
        Global().Debug(ReadFileText(fileName));
    } catch (const std::exception &e) {
        Global().Debug(QStringLiteral("Cannot dump session file: ") + ExceptionMessage(e));
    }
}

void TConvertSessionExecutor::Say(const QString &text) {
    // Say writes to the outputer and also logs at debug level; WriteLine alone reaches only the
    // outputer, and only when one is set.
    WriteLine(text);
    Global().Debug(text);
}

void TConvertSessionExecutor::WriteLine(const QString &text) {
    if (Outputer())
        Outputer()->WriteLine(text);
}

void TConvertSessionExecutor::ItemFailed(const QString &message, const QString &place) {
    WriteLine(QStringLiteral("Convert Failed"));
    WriteLine(QStringLiteral("ConvertSessionExecutor.Convert ") + place + QStringLiteral(" Exception"));
    WriteLine(message);
    // The trimmed message is compared with one fixed text to add a hint that the data file may be
    // open elsewhere.
    if (message.trimmed() == QLatin1String("I/O error 32"))
        WriteLine(QStringLiteral("Please close data file if it is opened in other application."));
    // ItemFailed records the item itself, so its callers continue the loop without reaching
    // BatchRow and RecordItem again.
    BatchRow(StateFailed);
    RecordItem(StateFailed);
    ++FFailedItemCount;
    Global().Error(QStringLiteral("In ") + place + QStringLiteral(", ") + message);
}

// Called once per item, when its state is known. An item that failed before
// its rows began still has the counts of the item before it in the status:
// it read and wrote nothing.
QString TConvertSessionExecutor::ItemSource() const {
    // The reader names the table with its schema, or the whole query.
    const QString &desc = FConverter->Status().SourceDesc;
    // SourceDesc belongs to this item only when the record loop ran. In that case the text after
    // the prefix is returned, so "From Table: sales.orders" gives "sales.orders". Otherwise the
    // session's source item name is used.
    if (FItemConverted)
        for (const QString &prefix : {QStringLiteral("From Table: "), QStringLiteral("From Query: ")})
            if (desc.startsWith(prefix))
                return desc.mid(prefix.size());
    return FConvertSession->SourceItemName();
}

bool TConvertSessionExecutor::ReportCountCheck() {
    // Nothing is reported for items whose record loop did not run, or that ran without a count
    // check.
    if (!FItemConverted)
        return false;
    const TGridDataConverter::TCountCheck &check = FConverter->CountCheck();
    if (!check.Ran)
        return false;
    const QString name = ItemSource();
    const QString dest = FConvertSession->DestItemName();
    // A non-empty problem means the count could not be made at all. It fails the item without
    // expected or found numbers.
    if (!check.Problem.isEmpty()) {
        Say(QStringLiteral("Verify (count) failed for %1 into collection \"%2\": %3.")
                .arg(name, dest, check.Problem));
        return true;
    }
    const TConvertStatus &status = FConverter->Status();
    if (!check.Failed()) {
        Say(QStringLiteral("Verified (count): collection \"%1\" gained %2 documents, the rows read less the "
                           "failed rows.")
                .arg(dest)
                .arg(check.Found));
        return false;
    }
    // Example: 100 rows read and 4 failed give 96 expected. If the collection gained 95 documents,
    // this line reports 95, 100, 4 and 96.
    Say(QStringLiteral(
            "Verify (count) failed for %1 into collection \"%2\": the collection gained %3 documents, "
            "but %4 rows were read and %5 failed, so %6 were expected.")
            .arg(name, dest)
            .arg(check.Found)
            .arg(FConverter->RowsRead())
            .arg(status.ErrorCount)
            .arg(check.Expected));
    return true;
}

void TConvertSessionExecutor::RecordItem(const QString &state) {
    TRunSummary::TItem item;
    item.Source = ItemSource();
    item.Destination = FConvertSession->DestItemName();
    item.State = state;
    // The time is taken from the timer started when the item began; a timer that was never started
    // gives 0.
    item.ElapsedSeconds = FItemTimer.isValid() ? double(FItemTimer.elapsed()) / 1000.0 : 0.0;
    if (FItemConverted) {
        const TConvertStatus &status = FConverter->Status();
        item.RowsRead = FConverter->RowsRead();
        // Rows that were written aside and then discarded count as none written.
        item.RowsWritten = FConverter->RowsDiscarded() ? 0 : status.SucceededCount;
        item.RowsFailed = status.ErrorCount;
        const TGridDataConverter::TCountCheck &check = FConverter->CountCheck();
        if (check.Ran) {
            item.VerifyLevel = QStringLiteral("count");
            // Verified is the smaller of found and expected, and never below 0; a count that could
            // not be made verifies 0. Example: expected 96 and found 95 give 95 verified and 1
            // mismatch.
            item.Verified = check.Problem.isEmpty() ? qMax<qint64>(0, qMin(check.Found, check.Expected)) : 0;
            // The documents missing (or too many); a count that could not be made is one.
            item.Mismatches = !check.Problem.isEmpty() ? 1 : qAbs(check.Expected - check.Found);
        }
    }
    FItemResults.push_back(item);
}

void TConvertSessionExecutor::BatchRow(const QString &state) {
    if (!FBatchOutputer)
        return;
    // The batch row uses the session's item names, not the reader's table text that RecordItem
    // uses.
    FBatchOutputer->SetSource(FConvertSession->SourceItemName());
    FBatchOutputer->SetState(state);
    // Failed rows get no count; every other state shows the item's succeeded rows.
    if (state != StateFailed)
        FBatchOutputer->SetCount(FConverter->Status().SucceededCount);
    FBatchOutputer->SetDest(FConvertSession->DestItemName());
}
