/*
 * Builds a map-editing dialog: a selectable table caption, the field-map grid with its five column
 * titles, and a button row. SetMap fills the caption and the grid, and Rows reads the grid back.
 * OK runs CheckMap, which closes the dialog only when TFieldsMapChecker passes the rows.
 */
#include "ui_wizard/UMapFieldsDlg.h"

#include "mapping/UFieldsMapChecker.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UWizardPageKit.h"
#include "ui_wizard/UFieldMapGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace TWizardPageKit;

TMapFieldsDlg::TMapFieldsDlg(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TMapFieldsDlg"));
    setWindowTitle(QStringLiteral("Map Fields"));
    FTable = new QLabel;
    FTable->setObjectName(QStringLiteral("lblTable"));
    FTable->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FGrid = Grid(QStringLiteral("grdFields"));
    TFieldMapGrid::Setup(*FGrid, {QStringLiteral("Include"), QStringLiteral("Source Field"),
                                  QStringLiteral("Destination Field"), QStringLiteral("Date Format"),
                                  QStringLiteral("NULLIF")});
    auto *selectAll = Button(QStringLiteral("btnSelectAll"), QStringLiteral("Select All"));
    auto *selectNone = Button(QStringLiteral("btnSelectNone"), QStringLiteral("Select None"));
    auto *ok = Button(QStringLiteral("btnOK"), QStringLiteral("OK"));
    ok->setDefault(true);
    auto *cancel = Button(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(selectAll);
    buttons->addWidget(selectNone);
    // The stretch pushes OK and Cancel to the right edge, apart from the selection buttons.
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FTable);
    layout->addWidget(FGrid, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    // Both selection buttons pass true or false to TFieldMapGrid::SetAllIncluded; no check runs
    // until OK.
    connect(selectAll, &QPushButton::clicked, this, [this] { TFieldMapGrid::SetAllIncluded(*FGrid, true); });
    connect(selectNone, &QPushButton::clicked, this,
            [this] { TFieldMapGrid::SetAllIncluded(*FGrid, false); });
    connect(ok, &QPushButton::clicked, this, [this] {
        // A failing check leaves the dialog open so the faulty row can be corrected.
        if (CheckMap())
            accept();
    });
    // Cancel rejects without any check; the grid keeps its edits, so Rows still returns them.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TMapFieldsDlg::SetMap(const QString &tableName, const QList<TFieldMapRow> &rows,
                           const QStringList &choices) {
    FTable->setText(QStringLiteral("Table: ") + tableName);
    TFieldMapGrid::Show(*FGrid, rows, choices);
}

QList<TFieldMapRow> TMapFieldsDlg::Rows() const {
    return TFieldMapGrid::Read(*FGrid);
}

bool TMapFieldsDlg::CheckMap() {
    // Rows re-reads the grid on each call, so the check sees the current edits. On failure the
    // message is shown first, then the row at check.Row takes the focus.
    const TMapCheckResult check = TFieldsMapChecker::CheckRows(Rows());
    if (check.Passed())
        return true;
    TDialogService::Instance().ShowMessage(check.Message);
    TFieldMapGrid::FocusRow(*FGrid, check.Row);
    return false;
}
