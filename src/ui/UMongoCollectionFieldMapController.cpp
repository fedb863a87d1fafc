/*
 * Drives the field map grid of a one-collection target page. It shows rows proposed from the
 * source's columns and the collection's existing fields, reads edited rows back, and writes them
 * into the source and destination options. FSource and FDest come from SetSourceDest. Until both
 * are set, loading, saving and change handling do nothing. FChoices holds the destination names
 * offered in each row's combo box. FCollection remembers the collection those rows were built for,
 * so edits survive only while the collection stays the same.
 */
#include "ui/UMongoCollectionFieldMapController.h"

#include "mapping/UFieldsMapChecker.h"
#include "mapping/UFieldsMapProposer.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/USourceOptions.h"
#include "ui/UDialogService.h"
#include "ui/UPartUIPackage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

namespace {

// Column order of the grid; ShowRows, Rows and Validate all index cells by these values.
enum TColumn { ColInclude, ColSource, ColDest, ColFormat, ColNullIf, ColCount };

} // namespace

void TMongoCollectionFieldMapController::SetSourceDest(TSourceOptions *source,
                                                       TMongoCollectionDestOptions *dest) {
    FSource = source;
    FDest = dest;
    // The destination options also become this controller's own options.
    SetOptions(dest);
}

QTableWidget *TMongoCollectionFieldMapController::Grid() const {
    return Part()->Control<QTableWidget>(QStringLiteral("grdFields"));
}

std::unique_ptr<TDataConvertView> TMongoCollectionFieldMapController::InitView() {
    auto view = TDataConvertController::InitView();
    QTableWidget *grid = Grid();
    // Column count and titles follow TColumn, so the five titles must stay in the enum's order.
    grid->setColumnCount(ColCount);
    grid->setHorizontalHeaderLabels({IncludeTitle, QStringLiteral("File Column"),
                                     QStringLiteral("Collection Field"), QStringLiteral("Date/Number Format"),
                                     QStringLiteral("NULLIF")});
    // MongoDB fields take no format, and this product has no NULLIF.
    grid->setColumnHidden(ColFormat, true);
    grid->setColumnHidden(ColNullIf, true);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(ColSource, QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(ColDest, QHeaderView::Stretch);
    grid->verticalHeader()->setVisible(true);
    // The select-all and select-none buttons are optional in the part and are wired only when
    // present.
    if (Part()->HasControl(QStringLiteral("btnSelectAll")))
        connect(Part()->Control<QAbstractButton>(QStringLiteral("btnSelectAll")), &QAbstractButton::clicked,
                this, [this] { SetAllIncluded(true); });
    if (Part()->HasControl(QStringLiteral("btnSelectNone")))
        connect(Part()->Control<QAbstractButton>(QStringLiteral("btnSelectNone")), &QAbstractButton::clicked,
                this, [this] { SetAllIncluded(false); });
    return view;
}

void TMongoCollectionFieldMapController::SetAllIncluded(bool included) {
    QTableWidget *grid = Grid();
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->item(r, ColInclude)->setCheckState(included ? Qt::Checked : Qt::Unchecked);
}

void TMongoCollectionFieldMapController::ShowRows(const QList<TFieldMapRow> &rows) {
    QTableWidget *grid = Grid();
    // Clearing to zero rows first drops the old items and cell widgets before the new count is
    // set.
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const TFieldMapRow &row = rows[r];
        auto *include = new QTableWidgetItem;
        include->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        include->setCheckState(row.Included ? Qt::Checked : Qt::Unchecked);
        grid->setItem(r, ColInclude, include);
        auto *source = new QTableWidgetItem(row.SourceName);
        source->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(r, ColSource, source);
        auto *dest = new QComboBox;
        dest->setEditable(true);
        // FChoices must be filled before ShowRows runs, since each combo box copies the list at
        // creation.
        dest->addItems(FChoices);
        dest->setCurrentText(row.DestName);
        grid->setCellWidget(r, ColDest, dest);
        grid->setItem(r, ColFormat, new QTableWidgetItem(row.Format));
        grid->setItem(r, ColNullIf, new QTableWidgetItem(row.NullIf));
    }
    // The include column is fitted after the rows exist, because its width depends on the check
    // boxes.
    grid->resizeColumnToContents(ColInclude);
}

QList<TFieldMapRow> TMongoCollectionFieldMapController::Rows() const {
    QTableWidget *grid = Grid();
    QList<TFieldMapRow> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        TFieldMapRow row;
        row.Included = grid->item(r, ColInclude)->checkState() == Qt::Checked;
        row.SourceName = grid->item(r, ColSource)->text();
        // The cast expects the QComboBox that ShowRows placed in this cell, and blanks around a
        // typed name are trimmed.
        row.DestName = static_cast<QComboBox *>(grid->cellWidget(r, ColDest))->currentText().trimmed();
        row.Format = grid->item(r, ColFormat)->text();
        row.NullIf = grid->item(r, ColNullIf)->text();
        rows.append(row);
    }
    return rows;
}

void TMongoCollectionFieldMapController::DoLoadSessionOptions() {
    if (!FSource || !FDest)
        return;
    // Loading takes the rows from the saved options through RowsFor, and records the collection so
    // a later change can be compared with it.
    FChoices = TFieldsMapProposer::DestChoices(FDest->ExistingFields());
    FCollection = FDest->Collection();
    ShowRows(TFieldsMapProposer::RowsFor(*FSource, *FDest));
}

void TMongoCollectionFieldMapController::SourceOrDestChanged() {
    if (!FSource || !FDest)
        return;
    // The grid is read before it is rebuilt, so the user's edits can be carried over.
    const QList<TFieldMapRow> previous = Rows();
    FChoices = TFieldsMapProposer::DestChoices(FDest->ExistingFields());
    QList<TFieldMapRow> rows = TFieldsMapProposer::Propose(FSource->OriginColumns(), FDest->ExistingFields());
    // Previous rows are merged into the proposal only when the collection is unchanged. Switching
    // collections discards the edits for a fresh proposal.
    if (FDest->Collection() == FCollection)
        rows = TFieldsMapProposer::KeepRows(previous, rows);
    FCollection = FDest->Collection();
    // The view is suspended while the grid is rebuilt, for the rest of this scope.
    TSuspendedView suspended(View());
    ShowRows(rows);
}

void TMongoCollectionFieldMapController::DoSaveSessionOptions() {
    if (FSource && FDest)
        TFieldsMapProposer::ApplyRows(Rows(), true, *FSource, *FDest);
}

QString TMongoCollectionFieldMapController::MapString() const {
    return TFieldsMapProposer::MapString(Rows());
}

bool TMongoCollectionFieldMapController::Validate() {
    // The first failed check gives a message and, when Row is 0 or more, the row to select. For
    // example, Row 3 selects the fourth row and focuses its destination combo box. A Row of -1
    // only focuses the grid.
    const TMapCheckResult check = TFieldsMapChecker::CheckRows(Rows());
    if (check.Passed())
        return true;
    TDialogService::Instance().ShowMessage(check.Message);
    QTableWidget *grid = Grid();
    grid->setFocus();
    if (check.Row >= 0) {
        grid->selectRow(check.Row);
        if (QWidget *cell = grid->cellWidget(check.Row, ColDest))
            cell->setFocus();
    }
    return false;
}
