#include "ui_kit/UDialogService.h"

#include "ui_kit/USessionSaveDlg.h"

#include <QApplication>

#include "ui_kit/UQtDialogService.h"

namespace {

// The function-local static is created on first use.
std::unique_ptr<TDialogService> &Installed() {
    static std::unique_ptr<TDialogService> service;
    return service;
}

} // namespace

TDialogService &TDialogService::Instance() {
    // Creates the Qt dialog service lazily when none is installed.
    if (!Installed())
        Installed() = std::make_unique<TQtDialogService>();
    return *Installed();
}

// Returns the previous service so the caller can put it back. After installing null, the next
// Instance() call creates a Qt service again.
std::unique_ptr<TDialogService> TDialogService::Install(std::unique_ptr<TDialogService> service) {
    std::unique_ptr<TDialogService> previous = std::move(Installed());
    Installed() = std::move(service);
    return previous;
}

bool TDialogService::SaveSession(TSessionSaveRequest &request) {
    // Parented to the active window, which may be null.
    TSessionSaveDlg dialog(request, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool TDialogService::ShowModal(QDialog &dialog) {
    return dialog.exec() == QDialog::Accepted;
}
