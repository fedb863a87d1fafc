/*
 * Provides one top-level help viewer: a text browser with Back, Forward, Contents and Close
 * buttons, held in a guarded static pointer so that every caller reuses the same window. ShowPage
 * renders a Markdown page with working links, and ShowTextFile shows a file as plain text in a
 * fixed font. Both record the file in FShown and finish through Present, which sets the caption,
 * shows the window and raises it. FShown also follows link clicks inside the browser through
 * sourceChanged.
 */
#include "ui_kit/UHelpWindow.h"

#include "platform/UFolders.h"
#include "ui_logic/UHelpTopics.h"

#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// QPointer clears itself when the window is destroyed, so Shared makes a new window instead of
// returning a dangling one, and Existing then returns null.
QPointer<THelpWindow> &SharedWindow() {
    static QPointer<THelpWindow> window;
    return window;
}

} // namespace

// Qt::Window keeps this a top-level window even when a parent is given.
THelpWindow::THelpWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("THelpWindow"));
    setWindowTitle(QStringLiteral("Tallowmere Help"));
    FBrowser = new QTextBrowser;
    FBrowser->setObjectName(QStringLiteral("txtHelp"));
    FBrowser->setOpenExternalLinks(true);
    auto *back = new QPushButton(QStringLiteral("Back"));
    back->setObjectName(QStringLiteral("btnHelpBack"));
    auto *forward = new QPushButton(QStringLiteral("Forward"));
    forward->setObjectName(QStringLiteral("btnHelpForward"));
    auto *contents = new QPushButton(QStringLiteral("Contents"));
    contents->setObjectName(QStringLiteral("btnHelpContents"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("btnHelpClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(contents);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(FBrowser, 1);
    resize(900, 680);

    connect(back, &QPushButton::clicked, FBrowser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, FBrowser, &QTextBrowser::forward);
    // The buttons follow the browser's history. They are disabled at the end of the constructor
    // because these signals fire only when availability changes.
    connect(FBrowser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(FBrowser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    // Keeps FShown in step when the user follows a link from one page to another.
    connect(FBrowser, &QTextBrowser::sourceChanged, this,
            [this](const QUrl &url) { FShown = url.toLocalFile(); });
    // Contents does nothing when no index page is installed, and no message is shown in that case.
    connect(contents, &QPushButton::clicked, this, [this] {
        const QString index = THelpTopics::PageFile(THelpTopics::Index);
        if (!index.isEmpty())
            ShowPage(index);
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    back->setEnabled(false);
    forward->setEnabled(false);
}

THelpWindow &THelpWindow::Shared() {
    QPointer<THelpWindow> &window = SharedWindow();
    // Closing hides the window, which stays for the next page until the program ends.
    if (!window)
        window = new THelpWindow;
    return *window;
}

THelpWindow *THelpWindow::Existing() {
    return SharedWindow().data();
}

void THelpWindow::ShowPage(const QString &file) {
    // Restores the default font, because ShowTextFile may have left the fixed one set.
    FBrowser->setFont(QFont());
    // Markdown by its suffix: links between the pages work as in the documents.
    FBrowser->setSource(QUrl::fromLocalFile(file), QTextDocument::MarkdownResource);
    FShown = file;
    Present(QStringLiteral("Tallowmere Help"));
}

void THelpWindow::ShowTextFile(const QString &file) {
    // A fixed-pitch font keeps the columns of a log aligned.
    FBrowser->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FBrowser->setPlainText(ReadFileText(file));
    FShown = file;
    Present(QFileInfo(file).fileName() + QStringLiteral(" - Tallowmere"));
}

// raise and activateWindow bring a window that is already open but hidden behind others to the
// front and give it focus.
void THelpWindow::Present(const QString &caption) {
    setWindowTitle(caption);
    show();
    raise();
    activateWindow();
}
