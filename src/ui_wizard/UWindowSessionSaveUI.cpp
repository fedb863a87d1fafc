/*
 * Answers the session saver's confirmation and save-dialog questions by passing each straight to
 * the dialog service, through one shared instance.
 */
#include "ui_wizard/UWindowSessionSaveUI.h"

#include "ui_kit/UDialogService.h"

bool TWindowSessionSaveUI::Confirm(const QString &text) {
    return TDialogService::Instance().Confirm(text);
}

bool TWindowSessionSaveUI::ShowSaveDialog(TSessionSaveRequest &request) {
    return TDialogService::Instance().SaveSession(request);
}

TWindowSessionSaveUI &TWindowSessionSaveUI::Instance() {
    static TWindowSessionSaveUI ui;
    return ui;
}
