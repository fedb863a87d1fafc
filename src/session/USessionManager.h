#pragma once

#include <QString>

#include <functional>

class TTaskSession;
class TSessionSaveUI;
class TLogonBatchFileCreator;

// Keeps the session files known to the window: asks before a changed session
// is dropped and runs the save dialog. One object, owned by the application.
class TSessionManager {
public:
    // Opens the batch-file window for a saved session file.
    using TShowBatchFile = std::function<void(const QString &sessionFile)>;

    explicit TSessionManager(TLogonBatchFileCreator *batchFileCreator = nullptr)
        : FBatchFileCreator(batchFileCreator) {}

    void SetBatchFileCreator(TLogonBatchFileCreator *creator) { FBatchFileCreator = creator; }
    TLogonBatchFileCreator *BatchFileCreator() const { return FBatchFileCreator; }
    // The window installs its dialogs; without them nothing is asked or saved.
    void SetUI(TSessionSaveUI *ui) { FUI = ui; }
    TSessionSaveUI *UI() const { return FUI; }
    void SetShowBatchFile(TShowBatchFile show) { FShowBatchFile = std::move(show); }

    bool NeedSave(TTaskSession &session);
    // Runs the save dialog; after "Save && Make Batch File" and a saved file,
    // the batch-file window opens for it. Answers whether the file exists.
    bool SaveAs(TTaskSession &session);

private:
    TLogonBatchFileCreator *FBatchFileCreator = nullptr;
    TSessionSaveUI *FUI = nullptr;
    TShowBatchFile FShowBatchFile;
};
