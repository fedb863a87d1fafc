#pragma once

#include <QWidget>

class QTextBrowser;

// The program's own viewer: help pages (Markdown, with their links) and any
// text file the program shows when the desktop has no program to open it.
// One window, shown without waiting.
class THelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit THelpWindow(QWidget *parent = nullptr);

    // The one window, made on first use.
    static THelpWindow &Shared();
    // The window when it was made, else null. Closing it only hides it.
    static THelpWindow *Existing();

    void ShowPage(const QString &file);
    // A text file as it is (a log), its name as the caption.
    void ShowTextFile(const QString &file);

    QTextBrowser &Browser() const { return *FBrowser; }
    // The file shown now.
    QString Shown() const { return FShown; }

private:
    void Present(const QString &caption);

    QTextBrowser *FBrowser;
    QString FShown;
};
