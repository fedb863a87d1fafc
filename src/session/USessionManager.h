#pragma once

#include <QString>

class TTaskSession;
class TSessionSaveUI;
class TLogonBatchFileCreator;

// Keeps the session files known to the window: asks before a changed session
// is dropped and runs the save dialog. One object, owned by the application.
class TSessionManager {
public:
    explicit TSessionManager(TLogonBatchFileCreator *batchFileCreator = nullptr)
        : FBatchFileCreator(batchFileCreator) {}

    void SetBatchFileCreator(TLogonBatchFileCreator *creator) { FBatchFileCreator = creator; }
    TLogonBatchFileCreator *BatchFileCreator() const { return FBatchFileCreator; }
    // The window installs its dialogs; without them nothing is asked or saved.
    void SetUI(TSessionSaveUI *ui) { FUI = ui; }
    TSessionSaveUI *UI() const { return FUI; }

    bool NeedSave(TTaskSession &session);
    // Runs the save dialog; after "Save && Make Batch File" and a saved file,
    // the batch-file creator opens its window for it. Answers whether the file
    // exists; accepted (when given) tells whether the dialog saved at all.
    bool SaveAs(TTaskSession &session, bool *accepted = nullptr);

private:
    TLogonBatchFileCreator *FBatchFileCreator = nullptr;
    TSessionSaveUI *FUI = nullptr;
};
