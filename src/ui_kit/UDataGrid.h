#pragma once

#include <QList>
#include <QStringList>

class QTableWidget;

// Fills a read-only grid with columns and rows of texts; columns wider than
// MaxColumnWidth are narrowed to it.
namespace TDataGrid {

constexpr int MaxColumnWidth = 200;

void Fill(QTableWidget *grid, const QStringList &columns, const QList<QStringList> &rows);
void CapColumnWidths(QTableWidget *grid);

} // namespace TDataGrid
