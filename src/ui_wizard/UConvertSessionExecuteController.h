#pragma once

#include "ui_wizard/UDataConvertController.h"

#include <functional>
#include <memory>

class TConvertSession;
class TConvertRun;
class TGUIProgressMonitor;

// Runs the session from the convert page on a thread of its own: the page's
// progress bar, labels and output box show the run as it goes; Stop ends it
// before the next row (and cancels the source's call in flight).
class TConvertSessionExecuteController : public TDataConvertController {
public:
    using TFinished = std::function<void(bool completed)>;

    TConvertSessionExecuteController();
    ~TConvertSessionExecuteController() override;

    void SetOptions(TDataConvertModel *options) override;
    void SetSession(TConvertSession *session) { FSession = session; }
    // Starts the run when the DB2 logon is connected and returns at once;
    // finished is called on this thread once the run has ended and shown
    // everything. False when the run did not start (finished is not called).
    bool Run(TFinished finished);
    // True when a running conversion took the stop (its executor writes "Stopped").
    bool Stop();
    bool Running() const;
    bool Stopped() const { return FStopped; }
    // The run going or last run; null before the first.
    TConvertRun *CurrentRun() const { return FRun.get(); }

private:
    void AddOutputLines(const QString &lines) const;

    TConvertSession *FSession = nullptr;
    std::unique_ptr<TGUIProgressMonitor> FMonitor;
    std::unique_ptr<TConvertRun> FRun;
    bool FStopped = false;
};
