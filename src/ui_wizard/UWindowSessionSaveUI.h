#pragma once

#include "session/USessionSaver.h"

// The session manager's questions in the window: the confirmation and the
// save dialog both go through the dialog service.
class TWindowSessionSaveUI : public TSessionSaveUI {
public:
    bool Confirm(const QString &text) override;
    bool ShowSaveDialog(TSessionSaveRequest &request) override;

    // The one the window installs in the session manager.
    static TWindowSessionSaveUI &Instance();
};
