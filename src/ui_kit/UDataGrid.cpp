/*
 * Fills a QTableWidget with header texts and rows of cell texts, then keeps every column at most
 * MaxColumnWidth wide.
 */
#include "ui_kit/UDataGrid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace TDataGrid {

void Fill(QTableWidget *grid, const QStringList &columns, const QList<QStringList> &rows) {
    grid->clear();
    grid->setColumnCount(int(columns.size()));
    grid->setHorizontalHeaderLabels(columns);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < columns.size(); ++c) {
            auto *item = new QTableWidgetItem(rows[r][c]);
            // ItemIsEditable is left out, so cells can be selected but not edited.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            grid->setItem(r, c, item);
        }
    CapColumnWidths(grid);
}

// Sizes columns to their contents first, then caps them. A 350-pixel column becomes 200, and a
// 120-pixel one stays.
void CapColumnWidths(QTableWidget *grid) {
    grid->resizeColumnsToContents();
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->columnWidth(c) > MaxColumnWidth)
            grid->setColumnWidth(c, MaxColumnWidth);
}

} // namespace TDataGrid
