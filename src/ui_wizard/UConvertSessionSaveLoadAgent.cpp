/*
 * Saves and opens the session through the session manager of the current wizard context.
 * ConfirmClose first stores the pages so that NeedSave sees the latest edits. A failure while
 * storing is reported and closing is allowed. Pages that do not validate refuse the close.
 * Otherwise the save dialog decides.
 */
#include "ui_wizard/UConvertSessionSaveLoadAgent.h"

#include "platform/UClassName.h"
#include "platform/UExceptions.h"
#include "session/UConvertSession.h"
#include "session/USessionManager.h"
#include "ui_kit/UWindowAction.h"
#include "ui_logic/UWizardContext.h"
#include "ui_wizard/UConvertSessionFormMapper.h"

TSessionManager &TConvertSessionSaveLoadAgent::Manager() const {
    TSessionManager *manager = TWizardContext::Current().Manager;
    // There is no fallback, so every save path throws when the context has no manager.
    if (!manager)
        throw EError(QStringLiteral("No session manager"));
    return *manager;
}

bool TConvertSessionSaveLoadAgent::ConfirmClose() {
    try {
        FMapper.SaveAll();
        if (!Manager().NeedSave(FSession))
            return true;
        if (!FMapper.ValidateAll())
            return false;
    } catch (const std::exception &e) {
        // The session cannot even be stored from the pages: nothing could be
        // saved, so closing is not refused.
        TWindowAction::ReportFailure(ExceptionMessage(e));
        return true;
    }
    bool accepted = false;
    // Closing is allowed only when the save action succeeded and the user accepted the dialog.
    const bool saved = TWindowAction::Run([&] { Manager().SaveAs(FSession, &accepted); });
    return saved && accepted;
}

bool TConvertSessionSaveLoadAgent::SaveSession() {
    // Unlike ConfirmClose, this validates before storing, so invalid pages leave the options
    // untouched.
    if (!FMapper.ValidateAll())
        return false;
    FMapper.SaveAll();
    return Manager().SaveAs(FSession);
}

void TConvertSessionSaveLoadAgent::OpenSessionFile(const QString &fileName) {
    // When LoadFromFile throws, the pages are not reloaded and still show the old values.
    FSession.LoadFromFile(fileName);
    FMapper.LoadAll();
}
