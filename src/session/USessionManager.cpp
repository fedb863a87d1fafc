/*
 * Both calls build a short-lived TSessionSaver with the installed UI. SaveAs then passes a saved
 * file to the batch-file creator when the dialog asked for one.
 */
#include "session/USessionManager.h"

#include "batch/ULogonBatchFileCreator.h"
#include "session/USessionSaver.h"
#include "session/UTaskSession.h"

#include <QFile>

bool TSessionManager::NeedSave(TTaskSession &session) {
    TSessionSaver saver(session, FUI);
    return saver.NeedSave();
}

bool TSessionManager::SaveAs(TTaskSession &session, bool *accepted) {
    TSessionSaver saver(session, FUI);
    const bool saved = saver.ShowSaveDialog();
    if (accepted)
        *accepted = saved;
    // This is checked on disk after the dialog, so a cancelled dialog still answers true for a
    // session whose earlier file exists.
    const bool exists = !session.FileName().isEmpty() && QFile::exists(session.FileName());
    if (saver.MakeBatchFile() && exists && FBatchFileCreator)
        FBatchFileCreator->ShowForSession(session.FileName());
    return exists;
}
