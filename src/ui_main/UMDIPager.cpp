/*
 * Shows child windows as tabs of a tab widget, with Close and Rename in the tab bar's menu, hiding
 * the tab widget whenever no tab is open.
 */
#include "ui_main/UMDIPager.h"

#include "ui_kit/UDialogService.h"

#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

TMDIPager::TMDIPager(QTabWidget &tabs, QObject *parent) : QObject(parent), FTabs(tabs) {
    FMenu = new QMenu(&FTabs);
    FMenu->addAction(QStringLiteral("Close"), this, [this] { Close(FMenuIndex); });
    FMenu->addAction(QStringLiteral("Rename"), this, [this] { Rename(FMenuIndex); });
    FTabs.tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FTabs.tabBar(), &QWidget::customContextMenuRequested, this, &TMDIPager::ShowTabMenu);
    connect(&FTabs, &QTabWidget::tabCloseRequested, this, &TMDIPager::Close);
    // A child that closes itself leaves its tab.
    connect(&FTabs, &QTabWidget::currentChanged, this, [this] { ShowStrip(); });
    ShowStrip();
}

QString TMDIPager::Displayed(const QString &name) {
    // A tab caption treats "&" as a mnemonic marker, so it is doubled: "A&B" is shown as "A&&B",
    // while the window title keeps the real name.
    return QString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

int TMDIPager::NextActive(int closed, int count) {
    const int left = count - 1;
    if (left <= 0)
        return -1;
    // Closing tab 2 of 4 activates tab 1; closing tab 0 of 3 activates the last remaining tab,
    // index 1; closing the only tab gives -1.
    return closed > 0 ? closed - 1 : left - 1;
}

void TMDIPager::Open(QWidget *child, const QString &caption) {
    child->setWindowTitle(caption);
    const int index = FTabs.addTab(child, Displayed(caption));
    FTabs.setCurrentIndex(index);
    ShowStrip();
    child->show();
}

bool TMDIPager::Close(int index) {
    if (index < 0 || index >= FTabs.count())
        return true;
    // Worked out before removal, while the count still includes the closing tab.
    const int next = NextActive(index, FTabs.count());
    QWidget *child = FTabs.widget(index);
    // The child may refuse, for example to keep text the user has not saved.
    if (!child->close())
        return false;
    FTabs.removeTab(index);
    child->deleteLater();
    if (next >= 0)
        FTabs.setCurrentIndex(next);
    ShowStrip();
    return true;
}

void TMDIPager::Rename(int index) {
    if (index < 0 || index >= FTabs.count())
        return;
    const std::optional<QString> name = TDialogService::Instance().InputText(
        QStringLiteral("Rename Tab Name"), QStringLiteral("New Name:"), Caption(index));
    // A cancelled dialog or a blank name leaves the tab as it was.
    if (!name || name->trimmed().isEmpty())
        return;
    FTabs.setTabText(index, Displayed(*name));
    FTabs.widget(index)->setWindowTitle(*name);
}

bool TMDIPager::CloseAll() {
    while (FTabs.count() > 0)
        if (!Close(FTabs.count() - 1))
            return false;
    return true;
}

int TMDIPager::Count() const {
    return FTabs.count();
}

void TMDIPager::Activate(int index) {
    FTabs.setCurrentIndex(index);
}

QString TMDIPager::Caption(int index) const {
    // Read from the window title, so the caption has no doubled "&".
    return FTabs.widget(index)->windowTitle();
}

void TMDIPager::ShowTabMenu(const QPoint &at) {
    const int index = FTabs.tabBar()->tabAt(at);
    if (index < 0)
        return;
    FTabs.setCurrentIndex(index);
    // Kept for the menu actions, which run after the menu closes.
    FMenuIndex = index;
    FMenu->popup(FTabs.tabBar()->mapToGlobal(at));
}

void TMDIPager::ShowStrip() {
    FTabs.setVisible(FTabs.count() > 0);
}
