#pragma once

#include <QString>

// The questions a logon puts to the user. The logon windows implement it;
// without a window there is no one to ask, and the logon decides alone.
class TLogonPrompt {
public:
    virtual ~TLogonPrompt() = default;

    // Asks, with "OK" and "Cancel", whether to trust an unknown server key.
    virtual bool ConfirmHostKey(const QString &question) = 0;
    // Shows a failure the user must see, such as a lost connection that could not be reopened.
    virtual void ShowError(const QString &message) = 0;
};
