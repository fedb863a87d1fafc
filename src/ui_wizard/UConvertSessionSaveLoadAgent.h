#pragma once

#include <QString>

class TConvertSession;
class TConvertSessionFormMapper;
class TSessionManager;

// Saves and opens the session of one wizard, moving the pages into the
// options first and asking through the session manager.
class TConvertSessionSaveLoadAgent {
public:
    TConvertSessionSaveLoadAgent(TConvertSession &session, TConvertSessionFormMapper &mapper)
        : FSession(session), FMapper(mapper) {}

    // Whether the wizard may close: yes when nothing needs saving; a changed
    // session is saved when the user wants it; a cancelled save dialog or a
    // failed save keeps the wizard open with its changes.
    bool ConfirmClose();
    // Checks the pages, stores them and runs the save dialog; whether the file
    // exists afterwards.
    bool SaveSession();
    // The session reads the file, then every page shows the options.
    void OpenSessionFile(const QString &fileName);

private:
    TSessionManager &Manager() const;

    TConvertSession &FSession;
    TConvertSessionFormMapper &FMapper;
};
