/*
 * Runs a conversion session from the convert page: Run wires the page's progress bar, labels and
 * output box into an outputer, creates an executor for the session and runs it, and Stop forwards
 * a stop to that executor. The executor exists only while Run is under way, which is what Running
 * reports. Stop can reach a running conversion because the converter processes pending events
 * during the run.
 */
#include "ui/UConvertSessionExecuteController.h"

#include "engine/UGridDataConverter.h"
#include "engine/UProgressConvertOutputer.h"
#include "options/UConvertMiscOptions.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionExecutor.h"
#include "ui/UDialogService.h"
#include "ui/UGUIProgressMonitor.h"
#include "ui/UPartUIPackage.h"
#include "ui/UWizardContext.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

TConvertSessionExecuteController::TConvertSessionExecuteController() = default;
TConvertSessionExecuteController::~TConvertSessionExecuteController() = default;

void TConvertSessionExecuteController::SetOptions(TDataConvertModel *options) {
    TDataConvertController::SetOptions(options);
}

void TConvertSessionExecuteController::AddOutputLine(const QString &line) const {
    auto *memo = Part()->Control<QPlainTextEdit>(QStringLiteral("memOutput"));
    memo->appendPlainText(line);
    // Repainting draws each line at once, even while the run keeps the event loop busy.
    memo->repaint();
}

bool TConvertSessionExecuteController::Run() {
    if (!FSession)
        throw EError(QStringLiteral("TConvertSessionExecuteController.Run: no session"));
    // Without a source connection the user is told, nothing runs and Run answers false.
    if (!TWizardContext::Current().SourceConnected()) {
        TDialogService::Instance().ShowMessage(QStringLiteral("Please logon to the source database first."));
        return false;
    }
    auto monitor = std::make_unique<TGUIProgressMonitor>();
    monitor->Attach(Part()->Control<QProgressBar>(QStringLiteral("pbConvert")),
                    Part()->Control<QLabel>(QStringLiteral("lblNotify")),
                    Part()->Control<QLabel>(QStringLiteral("lblPercent")),
                    Part()->Control<QLabel>(QStringLiteral("lblMessage")));
    // The outputer takes over the monitor; both live only for this Run.
    TProgressConvertOutputer outputer(std::move(monitor));
    outputer.SetOutputBox([this](const QString &line) { AddOutputLine(line); },
                          [this] { Part()->Control<QPlainTextEdit>(QStringLiteral("memOutput"))->clear(); });
    outputer.SetLogFileName(FSession->MiscOptions().LogFile());
    outputer.Clear();
    outputer.Monitor().ShowStatus(QStringLiteral("Converting..."));

    // Reset per run, so Stopped describes only the latest run.
    FStopped = false;
    FExecutor = std::make_unique<TConvertSessionExecutor>();
    FExecutor->SetSession(FSession);
    FExecutor->SetOutputer(&outputer);
    // Processing events during the conversion lets the page repaint and lets a Stop reach this
    // controller while the run is still going.
    FExecutor->Converter().SetProcessEvents([] { QCoreApplication::processEvents(); });
    bool result = false;
    try {
        result = FExecutor->Execute();
    } catch (...) {
        // The executor is dropped on failure too, so Running turns false before the error goes on;
        // it must not outlive the outputer, a local it was given.
        FExecutor.reset();
        throw;
    }
    FExecutor.reset();
    return result;
}

bool TConvertSessionExecuteController::Stop() {
    FStopped = true;
    // Outside a run, Stop only sets FStopped and answers false.
    if (!FExecutor)
        return false;
    FExecutor->Stop();
    return true;
}
