/*
 * Ties query source options to the page's SQL editor and its "btnGetFields" button. SetOptions
 * admits only query source options, which is what lets Source() cast without checking. The load
 * and save hooks copy the SQL between the options and the editor. The button validates, saves,
 * refreshes the sample and then tells the listener.
 */
#include "ui_wizard/UQuerySourceController.h"

#include "options/UQuerySourceOptions.h"
#include "options/USourceQueryOptions.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UWaitCursor.h"
#include "ui_kit/UWindowAction.h"
#include "ui_wizard/UPartUIPackage.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

void TQuerySourceController::SetOptions(TDataConvertModel *options) {
    // Checking here means the static_cast in Source() cannot land on another options type.
    if (!dynamic_cast<TQuerySourceOptions *>(options))
        throw EError(QStringLiteral("TQuerySourceController needs query source options"));
    TDataConvertController::SetOptions(options);
}

TQuerySourceOptions &TQuerySourceController::Source() const {
    return *static_cast<TQuerySourceOptions *>(Options());
}

QPlainTextEdit *TQuerySourceController::Editor() const {
    return Part()->Control<QPlainTextEdit>(QStringLiteral("edtSql"));
}

std::unique_ptr<TDataConvertView> TQuerySourceController::InitView() {
    auto view = TDataConvertController::InitView();
    connect(Part()->Control<QAbstractButton>(QStringLiteral("btnGetFields")), &QAbstractButton::clicked, this,
            [this] {
                TWindowAction::Run([this] {
                    // An empty query stops here, after Validate has shown its message, so nothing
                    // is saved or refreshed.
                    if (!Validate())
                        return;
                    TWaitCursor wait;
                    // The editor text is saved first so the refresh runs the SQL now shown, not
                    // the text loaded earlier.
                    DoSaveSessionOptions();
                    // Showing the data is what runs a query; its columns alone never do.
                    Source().RefreshSample();
                    TellListener();
                });
            });
    return view;
}

void TQuerySourceController::DoLoadSessionOptions() {
    QString sql = Source().QueryOptions().Sql();
    // Line breaks are normalised to "\n" for display; saving writes back the editor text, so a
    // stored "\r\n" text comes back with "\n" after the next save.
    Editor()->setPlainText(sql.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TQuerySourceController::DoSaveSessionOptions() {
    Source().QueryOptions().SetSql(Editor()->toPlainText());
}

bool TQuerySourceController::Validate() {
    // Text of whitespace only counts as empty.
    if (!Editor()->toPlainText().trimmed().isEmpty())
        return true;
    TDialogService::Instance().ShowMessage(QStringLiteral("Please input query."));
    Editor()->setFocus();
    return false;
}
