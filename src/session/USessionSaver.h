#pragma once

#include <QString>

class TTaskSession;

// What the save dialog is opened with, and what it answers.
struct TSessionSaveRequest {
    QString FileName;
    QString Filter;
    QString DefaultExt;
    // "Save Session (" + caption on one line + ")"
    QString Description;
    // Out: "Save && Make Batch File" closed the dialog.
    bool MakeBatchFile = false;
};

// The outcome of checking a typed session file name.
struct TSessionFileNameCheck {
    bool Accepted = false;
    // The name the edit shows afterwards.
    QString FileName;
    // Shown to the user when not accepted.
    QString Message;
};

// The questions asked of the user while a session is saved; the window
// implements them. ShowSaveDialog returns false when the user cancelled; its
// "OK" and "Save && Make Batch File" buttons check the name with
// TSessionSaver::CheckFileName and keep the dialog open while it is refused.
class TSessionSaveUI {
public:
    virtual ~TSessionSaveUI() = default;
    // Yes/No confirmation; true for Yes.
    virtual bool Confirm(const QString &text) = 0;
    virtual bool ShowSaveDialog(TSessionSaveRequest &request) = 0;
};

// Asks and saves for one call with one session.
class TSessionSaver {
public:
    static inline const QString EmptyNameMessage = QStringLiteral("Please choose/enter Sessoin file.");

    TSessionSaver(TTaskSession &session, TSessionSaveUI *ui) : FSession(session), FUI(ui) {}

    // Whether the user wants to save before the session is dropped: never
    // asked for an empty or unchanged session.
    bool NeedSave();
    // "Save changed session now?" + CR LF + caption.
    bool AskSaveChanged();
    // Runs the save dialog and saves the session to the accepted name.
    bool ShowSaveDialog();
    bool MakeBatchFile() const { return FMakeBatchFile; }

    // The save dialog's name rules: an empty name is refused; a bare name goes
    // to the "Tallowmere" folder of the documents folder with blanks as "_";
    // a name without extension gets "." + defaultExt; an existing file is
    // accepted; any other is created holding one empty line, or refused with
    // "Can not create Session file ".
    static TSessionFileNameCheck CheckFileName(const QString &typed, const QString &defaultExt);
    // "Save Session (" + caption with every CR LF as two blanks + ")".
    static QString SaveDescription(const QString &caption);

private:
    TTaskSession &FSession;
    TSessionSaveUI *FUI;
    bool FMakeBatchFile = false;
};
