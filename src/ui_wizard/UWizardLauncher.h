#pragma once

#include <QString>

#include <functional>

struct TSessionKind;

// Starts the conversion wizards for the main window and the start dialog: the
// wizard of the kind's table (TSessionKind), on a new session or on a session
// file. A kind whose wizard pages are not built into this program is said to
// be unavailable; the user is never left without an answer.
class TWizardLauncher {
public:
    // Opens the wizard of kind on a new session (fileName null) or on fileName.
    using TStarter = std::function<void(const TSessionKind &kind, const QString &fileName)>;

    // A new session of the kind, from the wizard's first page.
    bool NewSession(const TSessionKind &kind);
    // Asks for a session file of the kind (its filter, its default extension)
    // and opens it; false when the user cancels.
    bool OpenSession(const TSessionKind &kind);
    // Opens exactly this file in the wizard of its kind.
    bool OpenSessionFile(const TSessionKind &kind, const QString &fileName);

    // The text shown for a wizard that is not built into this program.
    static QString NotAvailableText(const TSessionKind &kind);
    // Replaces how a wizard is started (tests record it instead); an empty
    // starter restores the wizards. Answers the starter replaced.
    static TStarter InstallStarter(TStarter starter);

private:
    bool Launch(const TSessionKind &kind, const QString &fileName);
};
