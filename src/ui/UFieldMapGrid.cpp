/*
 * Lays out, fills, reads back and focuses a field map table. Each row has an include check box, a
 * read-only source name, an editable combo box of destination names, and hidden format and NULLIF
 * columns. Setup fixes the columns once, Show rebuilds all rows from TFieldMapRow values, and Read
 * turns the cells back into rows. Read relies on Show having put an item or widget in every cell.
 */
#include "ui/UFieldMapGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

namespace TFieldMapGrid {

void Setup(QTableWidget &grid, const QStringList &titles) {
    grid.setColumnCount(ColCount);
    grid.setHorizontalHeaderLabels(titles);
    // The format and NULLIF columns stay hidden but still carry each row's values, so Read returns
    // them unchanged.
    grid.setColumnHidden(ColFormat, true);
    grid.setColumnHidden(ColNullIf, true);
    QHeaderView *header = grid.horizontalHeader();
    // Without a stretched last section, the two name columns share the spare width and the include
    // column fits its check box.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(ColInclude, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ColSource, QHeaderView::Stretch);
    header->setSectionResizeMode(ColDest, QHeaderView::Stretch);
    grid.verticalHeader()->setVisible(true);
}

void Show(QTableWidget &grid, const QList<TFieldMapRow> &rows, const QStringList &choices) {
    // Clearing to zero rows first drops the old items and cell widgets before the new count is
    // set.
    grid.setRowCount(0);
    grid.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const TFieldMapRow &row = rows[r];
        auto *include = new QTableWidgetItem;
        include->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        include->setCheckState(row.Included ? Qt::Checked : Qt::Unchecked);
        grid.setItem(r, ColInclude, include);
        auto *source = new QTableWidgetItem(row.SourceName);
        source->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid.setItem(r, ColSource, source);
        auto *dest = new QComboBox;
        dest->setEditable(true);
        // NoInsert keeps typed names out of the choice list. The typed text is still the current
        // text that Read picks up.
        dest->setInsertPolicy(QComboBox::NoInsert);
        dest->addItems(choices);
        dest->setCurrentText(row.DestName);
        grid.setCellWidget(r, ColDest, dest);
        grid.setItem(r, ColFormat, new QTableWidgetItem(row.Format));
        grid.setItem(r, ColNullIf, new QTableWidgetItem(row.NullIf));
    }
}

QList<TFieldMapRow> Read(const QTableWidget &grid) {
    QList<TFieldMapRow> rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        TFieldMapRow row;
        row.Included = grid.item(r, ColInclude)->checkState() == Qt::Checked;
        row.SourceName = grid.item(r, ColSource)->text();
        // The cast expects the QComboBox that Show placed in this cell, and blanks around a typed
        // name are trimmed.
        row.DestName = static_cast<QComboBox *>(grid.cellWidget(r, ColDest))->currentText().trimmed();
        row.Format = grid.item(r, ColFormat)->text();
        row.NullIf = grid.item(r, ColNullIf)->text();
        rows.append(row);
    }
    return rows;
}

void SetAllIncluded(QTableWidget &grid, bool included) {
    for (int r = 0; r < grid.rowCount(); ++r)
        grid.item(r, ColInclude)->setCheckState(included ? Qt::Checked : Qt::Unchecked);
}

void FocusRow(QTableWidget &grid, int row) {
    grid.setFocus();
    // The grid gets focus even for an out-of-range row such as -1, which only skips the selection.
    if (row < 0 || row >= grid.rowCount())
        return;
    grid.selectRow(row);
    if (QWidget *cell = grid.cellWidget(row, ColDest))
        cell->setFocus();
}

} // namespace TFieldMapGrid
