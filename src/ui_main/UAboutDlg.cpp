/*
 * Builds a fixed About dialog from a title, the program version, a line on what it does, the Qt
 * version and an OK button.
 */
#include "ui_main/UAboutDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#ifndef TALLOWMERE_VERSION
// Used only when the build does not define the version; it must be a string literal, because
// QStringLiteral below needs one.
#define TALLOWMERE_VERSION "0.1.0"
#endif

TAboutDlg::TAboutDlg(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TAboutDlg"));
    setWindowTitle(QStringLiteral("About Tallowmere"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("<h2>Tallowmere</h2>"));
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("Version ") + QStringLiteral(TALLOWMERE_VERSION)));
    auto *text =
        new QLabel(QStringLiteral("Copies IBM DB2 tables and query results into MongoDB collections, "
                                  "from the window or unattended from the command line."));
    text->setWordWrap(true);
    layout->addWidget(text);
    // QT_VERSION_STR is the version of the Qt headers the program was built with.
    layout->addWidget(new QLabel(QStringLiteral("Built with Qt ") + QStringLiteral(QT_VERSION_STR)));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Width is fixed at 420 and the height taken from the layout's size hint, so the wrapped text
    // fits.
    resize(420, sizeHint().height());
}
