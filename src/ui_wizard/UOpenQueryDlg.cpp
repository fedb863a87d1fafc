/*
 * Lays out the query source page in the TWizardDlg work area: a toolbar over a monospaced SQL
 * editor, and below it the data grid with its note, split vertically so the two halves can be
 * resized. Word Wrap, Cut, Copy, Paste and Select All act directly on the editor, while "Show
 * Data" is not connected here. NewPart lists the object names of the editor and of Show Data for
 * the part package, so those names have to match the ones set here.
 */
#include "ui_wizard/UOpenQueryDlg.h"

#include "ui_kit/UWizardPageKit.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace TWizardPageKit;

TOpenQueryDlg::TOpenQueryDlg(QWidget *parent) : TWizardDlg(parent) {
    setObjectName(QStringLiteral("TOpenQueryDlg"));
    auto *sql = new QPlainTextEdit;
    sql->setObjectName(QStringLiteral("edtSql"));
    sql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The editor starts unwrapped, which matches the Word Wrap button's initially unchecked state.
    sql->setLineWrapMode(QPlainTextEdit::NoWrap);
    sql->setPlaceholderText(QStringLiteral("select * from SCHEMA.TABLE"));

    auto *wrap = Button(QStringLiteral("btnWrap"), QStringLiteral("Word Wrap"));
    wrap->setCheckable(true);
    // Checked wraps at the widget's edge; unchecked goes back to no wrapping.
    connect(wrap, &QPushButton::toggled, sql, [sql](bool on) {
        sql->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    auto *cut = Button(QStringLiteral("btnCut"), QStringLiteral("Cut"));
    connect(cut, &QPushButton::clicked, sql, &QPlainTextEdit::cut);
    auto *copy = Button(QStringLiteral("btnCopy"), QStringLiteral("Copy"));
    connect(copy, &QPushButton::clicked, sql, &QPlainTextEdit::copy);
    auto *paste = Button(QStringLiteral("btnPaste"), QStringLiteral("Paste"));
    connect(paste, &QPushButton::clicked, sql, &QPlainTextEdit::paste);
    auto *all = Button(QStringLiteral("btnSelectAllText"), QStringLiteral("Select All"));
    connect(all, &QPushButton::clicked, sql, &QPlainTextEdit::selectAll);
    auto *show = Button(QStringLiteral("btnGetFields"), QStringLiteral("Show Data"));

    auto *tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QStringLiteral("Query")));
    tools->addStretch(1);
    for (QPushButton *button : {wrap, cut, copy, paste, all, show})
        tools->addWidget(button);

    auto *top = new QWidget;
    auto *topLayout = new QVBoxLayout(top);
    // Zero margins keep both halves flush against the splitter handle.
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addLayout(tools);
    topLayout->addWidget(sql, 1);
    auto *bottom = new QWidget;
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(Grid(QStringLiteral("grdData")), 1);
    auto *note = new QLabel(QStringLiteral("Max show 10 records in this grid"));
    note->setObjectName(QStringLiteral("lblDataNote"));
    bottomLayout->addWidget(note);
    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(top);
    splitter->addWidget(bottom);
    WorkLayout()->addWidget(splitter, 1);
}

// Only the SQL editor and Show Data go into the part; the grid and the edit buttons stay out of
// it.
std::unique_ptr<TPartUIPackage> TOpenQueryDlg::NewPart() {
    return std::make_unique<TPartUIPackage>(
        QStringLiteral("QuerySourceUIPackage"),
        QStringList{QStringLiteral("edtSql"), QStringLiteral("btnGetFields")});
}
