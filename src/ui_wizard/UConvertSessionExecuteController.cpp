/*
 * Runs the session on the convert page through a TConvertRun. Run checks that a session is set,
 * that no run is going and that the source is connected. It then makes a fresh progress monitor on
 * the page's bar and labels, and a display whose callbacks append to or clear the output box.
 * Finally it starts the run, with the caller's callback connected to Finished. Stop records the
 * request in FStopped whether or not anything is running. The destructor cuts the run's
 * connections to this controller before FRun is destroyed.
 */
#include "ui_wizard/UConvertSessionExecuteController.h"

#include "engine/UProgressConvertOutputer.h"
#include "options/UConvertMiscOptions.h"
#include "session/UConvertRun.h"
#include "session/UConvertSession.h"
#include "ui_kit/UDialogService.h"
#include "ui_logic/UWizardContext.h"
#include "ui_wizard/UGUIProgressMonitor.h"
#include "ui_wizard/UPartUIPackage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

TConvertSessionExecuteController::TConvertSessionExecuteController() = default;

// A run still going is stopped and waited for before its session goes
// (FRun's own destructor); the wizard, half gone, hears nothing of it.
TConvertSessionExecuteController::~TConvertSessionExecuteController() {
    if (FRun)
        QObject::disconnect(FRun.get(), nullptr, this, nullptr);
}

void TConvertSessionExecuteController::SetOptions(TDataConvertModel *options) {
    TDataConvertController::SetOptions(options);
}

void TConvertSessionExecuteController::AddOutputLines(const QString &lines) const {
    Part()->Control<QPlainTextEdit>(QStringLiteral("memOutput"))->appendPlainText(lines);
}

bool TConvertSessionExecuteController::Running() const {
    // The result is false before the first run, because FRun is still null.
    return FRun && FRun->Running();
}

bool TConvertSessionExecuteController::Run(TFinished finished) {
    // The session comes from SetSession, which the view configuration calls in Bind.
    if (!FSession)
        throw EError(QStringLiteral("TConvertSessionExecuteController.Run: no session"));
    // A second Run while one is going is refused, and its callback is never called.
    if (Running())
        return false;
    if (!TWizardContext::Current().SourceConnected()) {
        TDialogService::Instance().ShowMessage(QStringLiteral("Please logon to the source database first."));
        return false;
    }
    // The old run, which was given the old monitor, is destroyed before that monitor is replaced.
    FRun.reset();
    FMonitor = std::make_unique<TGUIProgressMonitor>();
    FMonitor->Attach(Part()->Control<QProgressBar>(QStringLiteral("pbConvert")),
                     Part()->Control<QLabel>(QStringLiteral("lblNotify")),
                     Part()->Control<QLabel>(QStringLiteral("lblPercent")),
                     Part()->Control<QLabel>(QStringLiteral("lblMessage")));
    TRunMailbox::TDisplay display;
    display.Monitor = FMonitor.get();
    display.AddLines = [this](const QString &lines) { AddOutputLines(lines); };
    display.ClearBox = [this] { Part()->Control<QPlainTextEdit>(QStringLiteral("memOutput"))->clear(); };

    // The flag is reset for each run, so Stopped reports only on the current run.
    FStopped = false;
    FRun = std::make_unique<TConvertRun>(*FSession);
    // The log file is read from the session's misc options, not from the edit, so it is the value
    // last saved from the pages.
    FRun->ShowIn(display, FSession->MiscOptions().LogFile(), false);
    FRun->WindowOutputer().Clear();
    FRun->WindowOutputer().Monitor().ShowStatus(QStringLiteral("Converting..."));
    // The callback may be empty. The connection uses this object as its context, so it ends when
    // the controller goes.
    connect(FRun.get(), &TConvertRun::Finished, this, [finished = std::move(finished)](bool completed) {
        if (finished)
            finished(completed);
    });
    FRun->Start();
    return true;
}

bool TConvertSessionExecuteController::Stop() {
    // The flag is set even when nothing is running, in which case the result is false.
    FStopped = true;
    if (!Running())
        return false;
    FRun->Stop();
    return true;
}
