#pragma once

#include "logon/ULogonPrompt.h"

// Puts a logon's questions (an unknown SSH server key, a connection that
// could not be reopened) to the user through the dialog service.
class TDialogLogonPrompt : public TLogonPrompt {
public:
    bool ConfirmHostKey(const QString &question) override;
    void ShowError(const QString &message) override;

    // The one prompt the windows hand to the logons; it holds no state, so it
    // outlives every window that handed it on.
    static TDialogLogonPrompt &Shared();
};
