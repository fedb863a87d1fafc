#pragma once

#include "mapping/UFieldMapRow.h"

#include <QList>
#include <QStringList>

class QTableWidget;

// The column-to-field grids (the "Columns Map" of the target page and the
// grid of the "Map Fields" window) share one layout: an "Include" check, the
// source column, the field as an editable list, the field's "Date/Number
// Format" (TFieldFormat) and a NULLIF text, which this product does not use
// and keeps hidden. Enter in a cell ends its edit and never presses the
// window's default button.
namespace TFieldMapGrid {

enum TColumn { ColInclude, ColSource, ColDest, ColFormat, ColNullIf, ColCount };

// What the format column accepts, as its tool tip says.
QString FormatHint();
// Sets the columns with their titles (include, source, field, format, NULLIF).
void Setup(QTableWidget &grid, const QStringList &titles);
// One row per map row; choices are the fields the list offers.
void Show(QTableWidget &grid, const QList<TFieldMapRow> &rows, const QStringList &choices);
QList<TFieldMapRow> Read(const QTableWidget &grid);
void SetAllIncluded(QTableWidget &grid, bool included);
// Shows a failed check's row: selected, with the focus in its field.
void FocusRow(QTableWidget &grid, int row);

} // namespace TFieldMapGrid
