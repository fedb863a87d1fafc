/*
 * Routes help topics to the shared help window and opens files with the desktop's program, falling
 * back to the window's plain-text view. When a topic has no installed page, the user gets a
 * message instead of an empty window.
 */
#include "ui_kit/UHelp.h"

#include "ui_kit/UDialogService.h"
#include "ui_kit/UHelpWindow.h"
#include "ui_logic/UHelpTopics.h"

#include <QUrl>

namespace THelp {

void Open(const QString &topic) {
    const QString file = THelpTopics::PageFile(topic);
    if (file.isEmpty()) {
        TDialogService::Instance().ShowMessage(THelpTopics::MissingText(topic));
        return;
    }
    THelpWindow::Shared().ShowPage(file);
}

void ShowFile(const QString &file) {
    // OpenUrl answers false when the desktop cannot launch a local file, and the file is then
    // shown as text.
    if (TDialogService::Instance().OpenUrl(QUrl::fromLocalFile(file)))
        return;
    THelpWindow::Shared().ShowTextFile(file);
}

} // namespace THelp
