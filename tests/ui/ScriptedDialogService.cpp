/*
 * Answers dialog calls from a script and records them. Every call appends its kind and text to
 * FAsked. Calls that need an answer take it in order from FAnswers through Next, and ShowModal
 * takes the next handler from FWindows. When the script has run out, the current test fails and
 * the call returns its cancel value. TScopedDialogService installs a fresh instance and, when it
 * is destroyed, puts back the service that was installed before it.
 */
#include "ScriptedDialogService.h"

#include "session/USessionSaver.h"

#include <QDialog>
#include <gtest/gtest.h>

QStringList TScriptedDialogService::Texts(const QString &kind) const {
    QStringList texts;
    for (const TQuestion &question : FAsked)
        if (question.Kind == kind)
            texts.append(question.Text);
    return texts;
}

// The question is recorded before the script is checked, so even an unscripted question appears in
// Asked and Texts.
std::optional<QString> TScriptedDialogService::Next(const QString &kind, const QString &text) {
    FAsked.push_back({kind, text});
    if (FAnswers.empty()) {
        ADD_FAILURE() << "unscripted " << kind.toStdString() << " question: " << text.toStdString();
        return std::nullopt;
    }
    QString answer = FAnswers.front();
    FAnswers.pop_front();
    return answer;
}

void TScriptedDialogService::ShowMessage(const QString &text) {
    FAsked.push_back({QStringLiteral("message"), text});
}

void TScriptedDialogService::ShowError(const QString &text) {
    FAsked.push_back({QStringLiteral("error"), text});
}

bool TScriptedDialogService::Confirm(const QString &text) {
    // Only the exact answer "ok" confirms; "cancel", any other text and an unscripted question all
    // return false.
    return Next(QStringLiteral("confirm"), text).value_or(QString()) == QLatin1String("ok");
}

std::optional<QString> TScriptedDialogService::InputText(const QString &, const QString &prompt,
                                                         const QString &) {
    return Next(QStringLiteral("input"), prompt);
}

QString TScriptedDialogService::OpenFileName(const QString &, const QString &filter, const QString &) {
    return Next(QStringLiteral("open"), filter).value_or(QString());
}

QString TScriptedDialogService::SaveFileName(const QString &, const QString &filter, const QString &,
                                             const QString &) {
    return Next(QStringLiteral("save"), filter).value_or(QString());
}

QString TScriptedDialogService::ChooseFolder(const QString &caption, const QString &) {
    return Next(QStringLiteral("folder"), caption).value_or(QString());
}

bool TScriptedDialogService::OpenUrl(const QUrl &url) {
    FAsked.push_back({QStringLiteral("url"), url.toString()});
    return FLauncher;
}

bool TScriptedDialogService::SaveSession(TSessionSaveRequest &request) {
    // Loops until a name is accepted or the answer is empty. Each refused name adds a "message"
    // entry and uses up one more answer, so the answers "   " and then "daily run" give one
    // message and then a saved name.
    for (;;) {
        QString typed = Next(QStringLiteral("session"), request.Description).value_or(QString());
        if (typed.isEmpty())
            return false;
        const bool batch = typed.startsWith(QLatin1String("batch:"));
        if (batch)
            typed = typed.mid(6);
        const TSessionFileNameCheck check = TSessionSaver::CheckFileName(typed, request.DefaultExt);
        if (check.Accepted) {
            request.FileName = check.FileName;
            request.MakeBatchFile = batch;
            return true;
        }
        ShowMessage(check.Message);
    }
}

bool TScriptedDialogService::ShowModal(QDialog &dialog) {
    FAsked.push_back({QStringLiteral("window"), dialog.windowTitle()});
    if (FWindows.empty()) {
        ADD_FAILURE() << "unscripted window: " << dialog.windowTitle().toStdString();
        return false;
    }
    auto handler = std::move(FWindows.front());
    FWindows.pop_front();
    // Preset to Rejected so that a handler that closes the window without accepting it, or does
    // nothing, counts as cancelled.
    dialog.setResult(QDialog::Rejected);
    handler(dialog);
    return dialog.result() == QDialog::Accepted;
}

TScopedDialogService::TScopedDialogService() {
    auto service = std::make_unique<TScriptedDialogService>();
    // The raw pointer is taken before ownership moves into Install, so operator-> keeps reaching
    // the installed instance.
    FService = service.get();
    FPrevious = TDialogService::Install(std::move(service));
}

TScopedDialogService::~TScopedDialogService() {
    // Restores the service that was current before the constructor ran.
    TDialogService::Install(std::move(FPrevious));
}
