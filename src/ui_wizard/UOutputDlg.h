#pragma once

#include "ui_wizard/UConvertSessionExecuteController.h"
#include "ui_wizard/UPartUIPackage.h"
#include "ui_wizard/UWizardDlg.h"

#include <memory>

class QPushButton;

// The convert page: the running conversion's progress bar, status, percent
// and messages, the output lines, and "Back", "Stop", "Close",
// "Save Session", "View". While a conversion runs only "Stop" is enabled.
class TOutputDlg : public TWizardDlg {
public:
    using TController = TConvertSessionExecuteController;
    // The progress bar, its labels and the output box.
    static std::unique_ptr<TPartUIPackage> NewPart();

    explicit TOutputDlg(QWidget *parent = nullptr);

    void SetOnStop(TAction action) { FOnStop = std::move(action); }
    void SetOnSaveSession(TAction action) { FOnSave = std::move(action); }
    void SetOnView(TAction action) { FOnView = std::move(action); }
    void SetRunning(bool running);
    bool Running() const { return FRunning; }
    // "Stopped" in the output box.
    void ShowStopped();

    QPushButton *StopButton() const { return FStop; }
    QPushButton *CloseButton() const { return FClose; }
    QPushButton *SaveButton() const { return FSave; }
    QPushButton *ViewButton() const { return FView; }
    QPushButton *OwnBackButton() const { return FBackOwn; }

private:
    QPushButton *FBackOwn;
    QPushButton *FStop;
    QPushButton *FClose;
    QPushButton *FSave;
    QPushButton *FView;
    bool FRunning = false;
    TAction FOnStop;
    TAction FOnSave;
    TAction FOnView;
};
