/*
 * Opens a help topic's page in the shared help window. Any other file goes to the desktop's
 * handler, falling back to the help window as plain text.
 */
#include "ui/UHelp.h"

#include "ui/UDialogService.h"
#include "ui/UHelpTopics.h"
#include "ui/UHelpWindow.h"

#include <QUrl>

namespace THelp {

void Open(const QString &topic) {
    const QString file = THelpTopics::PageFile(topic);
    // A topic without an installed page gets a message instead of a window.
    if (file.isEmpty()) {
        TDialogService::Instance().ShowMessage(THelpTopics::MissingText(topic));
        return;
    }
    THelpWindow::Shared().ShowPage(file);
}

void ShowFile(const QString &file) {
    if (TDialogService::Instance().OpenUrl(QUrl::fromLocalFile(file)))
        return;
    THelpWindow::Shared().ShowTextFile(file);
}

} // namespace THelp
