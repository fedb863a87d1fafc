/*
 * Drives a progress monitor and an optional output box from conversion status events. When no
 * monitor is given, one that shows nothing takes its place, so the handlers never test for null.
 * HandleStart gives the monitor its total and step, HandleProgress passes the succeeded count, and
 * HandleEnd shows a summary and a note. WriteLine adds each line to the box before the log file.
 */
#include "engine/UProgressConvertOutputer.h"

#include "engine/UConvertStatus.h"
#include "engine/UFormatDuration.h"
#include "engine/UMockProgressMonitor.h"
#include "engine/UTickCount.h"

#include <utility>

TProgressConvertOutputer::TProgressConvertOutputer(std::unique_ptr<TProgressMonitor> monitor)
    : FMonitor(monitor ? std::move(monitor) : std::make_unique<TMockProgressMonitor>()) {}

void TProgressConvertOutputer::SetOutputBox(TAddLine addLine, TClearBox clear) {
    FAddLine = std::move(addLine);
    FClearBox = std::move(clear);
}

void TProgressConvertOutputer::WriteLine(const QString &text) {
    // The box gets the line first, so it still shows the line when the log file write raises.
    if (FAddLine)
        FAddLine(text);
    TConvertOutputer::WriteLine(text);
}

void TProgressConvertOutputer::Clear() {
    if (FClearBox)
        FClearBox();
    FMonitor->Reset();
}

void TProgressConvertOutputer::HandleError() {
    WriteLine(Status()->LastError);
}

qint64 TProgressConvertOutputer::ProgressStep(qint64 total) {
    // An unknown total (a query's rows are not counted) may be millions of
    // rows: refreshing the window for every one of them would slow the run.
    if (total < 0)
        return 100;
    // A step of 1 for small totals, then about 100 refreshes per item: a total of 2500 gives (2500
    // + 99) / 100 = 25, and 10000 gives 100.
    if (total < 100)
        return 1;
    if (total <= 10000)
        return (total + 99) / 100;
    return 100;
}

void TProgressConvertOutputer::HandleStart() {
    const qint64 total = Status()->TotalRows;
    FMonitor->StartTick = GetTickCountMs();
    FMonitor->SetTotal(total);
    FMonitor->SetStep(ProgressStep(total));
    FMonitor->Progress(0);
}

void TProgressConvertOutputer::HandleEnd() {
    const TConvertStatus &status = *Status();
    // The total is set again because EndConvert may have replaced an uncounted total of -1 with
    // the rows actually read.
    FMonitor->SetTotal(status.TotalRows);
    FMonitor->Finish(status.SucceededCount);
    QString line = QString::number(status.SucceededCount) + QStringLiteral(" records") +
                   QStringLiteral(",    Elapsed: ") + FormatDuration(status.ElapsedMs());
    if (!status.SourceDesc.isEmpty() && !status.DestDesc.isEmpty())
        line += QStringLiteral(".    ") + status.SourceDesc + QStringLiteral(",    ") + status.DestDesc;
    line += QStringLiteral(".    ");
    if (status.ErrorCount > 0)
        line += QString::number(status.ErrorCount) + QStringLiteral(" rows can not convert.");
    FMonitor->ShowStatus(line);
    WriteLine(line);
    // The note marks that an error happened and adds the status message; it is shown only when one
    // of them is present.
    QString note = status.LastError.isEmpty() ? QString() : QStringLiteral("Error, please see log.    ");
    note += status.Message;
    if (!note.isEmpty())
        FMonitor->ShowError(note);
}

void TProgressConvertOutputer::HandleProgress() {
    FMonitor->Progress(Status()->SucceededCount);
}
