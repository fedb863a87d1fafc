#pragma once

#include <QString>

class TConvertSessionObjectFactory;
struct TSessionKind;

// Starts the conversion wizards for the main window and the start dialog.
// A wizard is a window class the session factory makes by name
// ("U" + class + ".T" + class, e.g. "U1To1Wizard.T1To1Wizard") with the item
// type and the convert type options of its kind; the window offers the
// invokable operations ShowFirst() and LoadSessionFile(QString), each
// returning when the wizard closes. A wizard the factory does not know is
// said to be unavailable; the user is never left without an answer.
class TWizardLauncher {
public:
    explicit TWizardLauncher(TConvertSessionObjectFactory &factory) : FFactory(factory) {}

    // A new session of the kind, from the wizard's first page.
    bool NewSession(const TSessionKind &kind);
    // Asks for a session file of the kind (its filter, its default extension)
    // and opens it; false when the user cancels.
    bool OpenSession(const TSessionKind &kind);
    // Opens exactly this file in the wizard of its kind.
    bool OpenSessionFile(const TSessionKind &kind, const QString &fileName);

    // The text shown for a wizard that is not built into this program.
    static QString NotAvailableText(const TSessionKind &kind);

private:
    bool Launch(const TSessionKind &kind, const char *operation, const QString &fileName);

    TConvertSessionObjectFactory &FFactory;
};
