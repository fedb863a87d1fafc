/*
 * Implements the dialog service with Qt's standard dialogs, each parented to the active window and
 * captioned with the program title. A cancelled dialog comes back as false, nullopt or an empty
 * string depending on the method, so callers test for that rather than catch errors. OpenUrl
 * declines a local file when xdg-open is missing, so the caller can show the file itself.
 */
#include "ui_kit/UQtDialogService.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace {

const QString Title = QStringLiteral("Tallowmere");

} // namespace

// activeWindow is null when no program window has focus, and the dialog then opens without a
// parent.
QWidget *TQtDialogService::Owner() {
    return QApplication::activeWindow();
}

void TQtDialogService::ShowMessage(const QString &text) {
    QMessageBox::information(Owner(), Title, text);
}

void TQtDialogService::ShowError(const QString &text) {
    QMessageBox::critical(Owner(), Title, text);
}

// Cancel is the default button, so pressing Enter or dismissing the box does not confirm.
bool TQtDialogService::Confirm(const QString &text) {
    return QMessageBox::question(Owner(), Title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

std::optional<QString> TQtDialogService::InputText(const QString &caption, const QString &prompt,
                                                   const QString &value) {
    // ok tells a cancelled dialog apart from an accepted empty text; the accepted empty text is
    // returned as an empty string, not nullopt.
    bool ok = false;
    const QString text = QInputDialog::getText(Owner(), caption, prompt, QLineEdit::Normal, value, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString TQtDialogService::OpenFileName(const QString &caption, const QString &filter, const QString &folder) {
    return QFileDialog::getOpenFileName(Owner(), caption, folder, filter);
}

QString TQtDialogService::SaveFileName(const QString &caption, const QString &filter,
                                       const QString &defaultSuffix, const QString &folder) {
    // A dialog object is used instead of getSaveFileName so that the default suffix is added to a
    // name typed without one.
    QFileDialog dialog(Owner(), caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString TQtDialogService::ChooseFolder(const QString &caption, const QString &folder) {
    return QFileDialog::getExistingDirectory(Owner(), caption, folder);
}

bool TQtDialogService::OpenUrl(const QUrl &url) {
    // Without the desktop's launcher a local file would open nowhere while
    // Qt still answers that it tried; the caller then shows it itself.
    if (url.isLocalFile() && QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}
