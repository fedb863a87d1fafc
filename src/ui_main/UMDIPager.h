#pragma once

#include <QObject>
#include <QString>

class QMenu;
class QTabWidget;
class QWidget;

// The child windows of the main window as tabs: each child sits on its own
// tab; right-clicking a tab offers "Close" and "Rename"; closing one makes the
// tab before it active (the last one when the first was closed); the strip
// is hidden while no child is open.
class TMDIPager : public QObject {
    Q_OBJECT

public:
    explicit TMDIPager(QTabWidget &tabs, QObject *parent = nullptr);

    // Adds the child (taking it over) on a new, active tab.
    void Open(QWidget *child, const QString &caption);
    // Asks the child to close first; false when it refused and stays.
    bool Close(int index);
    // Asks for a new name ("Rename Tab Name"); a blank answer keeps the old one.
    void Rename(int index);
    // Stops at the first child that refuses to close; false then.
    bool CloseAll();
    int Count() const;
    void Activate(int index);
    QString Caption(int index) const;

    // The tab that becomes active when the tab at closed is closed out of count tabs.
    static int NextActive(int closed, int count);
    // A name shown as a caption: "&" stays an ampersand, never a shortcut mark.
    static QString Displayed(const QString &name);

    QMenu &TabMenu() const { return *FMenu; }

private:
    void ShowTabMenu(const QPoint &at);
    void ShowStrip();

    QTabWidget &FTabs;
    QMenu *FMenu = nullptr;
    int FMenuIndex = -1;
};
