#pragma once

#include "ui/UDataConvertController.h"

#include <memory>

class TConvertSession;
class TConvertSessionExecutor;
class TProgressConvertOutputer;

// Runs the session from the convert page: the page's progress bar, labels and
// output box show the run; Stop ends it before the next row.
class TConvertSessionExecuteController : public TDataConvertController {
public:
    TConvertSessionExecuteController();
    ~TConvertSessionExecuteController() override;

    void SetOptions(TDataConvertModel *options) override;
    void SetSession(TConvertSession *session) { FSession = session; }
    // Runs the whole session when the DB2 logon is connected; false when the
    // run did not start or ended with a failure.
    bool Run();
    // True when a running conversion took the stop (its executor writes "Stopped").
    bool Stop();
    bool Running() const { return FExecutor != nullptr; }
    bool Stopped() const { return FStopped; }

private:
    void AddOutputLine(const QString &line) const;

    TConvertSession *FSession = nullptr;
    std::unique_ptr<TConvertSessionExecutor> FExecutor;
    bool FStopped = false;
};
