/*
 * Answers a logon's host-key question and error report by passing them to the installed dialog
 * service.
 */
#include "ui_kit/UDialogLogonPrompt.h"

#include "ui_kit/UDialogService.h"

bool TDialogLogonPrompt::ConfirmHostKey(const QString &question) {
    return TDialogService::Instance().Confirm(question);
}

void TDialogLogonPrompt::ShowError(const QString &message) {
    TDialogService::Instance().ShowError(message);
}

TDialogLogonPrompt &TDialogLogonPrompt::Shared() {
    static TDialogLogonPrompt prompt;
    return prompt;
}
