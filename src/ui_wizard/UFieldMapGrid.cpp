/*
 * Free functions that lay out, fill, read and reset a five-column field map grid. Setup comes
 * before Show, and Read expects the cells Show made: items in the include, source, format and
 * NULLIF columns, and a combo box widget in the field column. One event filter per grid, found by
 * its object name, catches Enter and Return on the grid, on each row's combo box and on that box's
 * line edit.
 */
#include "ui_wizard/UFieldMapGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace TFieldMapGrid {

QString FormatHint() {
    return QStringLiteral(
        "Empty: the values decide their types.\n"
        "A date notation (yyyy-mm-dd, dd.mm.yyyy, mm/dd/yyyy hh:mi:ss AM, ...): every value is "
        "read as a date in it.\n"
        "A number picture (#,##0.00 or #.##0,00): every value is read as a number with those "
        "separators.");
}

// Enter in a grid ends the edit of its cell and nothing else: it never reaches
// the window's default button.
class TEnterEndsEdit : public QObject {
public:
    // This object name lets EnterFilter find the grid's existing filter instead of adding another.
    static inline const QString Name = QStringLiteral("enterEndsEdit");

    // Parented to the grid, so the grid deletes it.
    explicit TEnterEndsEdit(QTableWidget &grid) : QObject(&grid), FGrid(grid) { setObjectName(Name); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Only Enter and Return key presses are taken; every other event passes on.
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (watched != &FGrid)
            FGrid.setFocus(); // leaves the field's list, whose text is the cell's value
        // Returning true keeps the key from going any further, including to the window's default
        // button.
        return true;
    }

private:
    QTableWidget &FGrid;
};

TEnterEndsEdit &EnterFilter(QTableWidget &grid) {
    // Only direct children are searched, so Setup and every combo box from Show share this one
    // filter.
    if (auto *filter = grid.findChild<QObject *>(TEnterEndsEdit::Name, Qt::FindDirectChildrenOnly))
        return *static_cast<TEnterEndsEdit *>(filter);
    auto *filter = new TEnterEndsEdit(grid);
    grid.installEventFilter(filter);
    return *filter;
}

void Setup(QTableWidget &grid, const QStringList &titles) {
    grid.setColumnCount(ColCount);
    grid.setHorizontalHeaderLabels(titles);
    // The NULLIF column is hidden but is still filled by Show and read by Read.
    grid.setColumnHidden(ColNullIf, true);
    EnterFilter(grid);
    if (QTableWidgetItem *header = grid.horizontalHeaderItem(ColFormat))
        header->setToolTip(FormatHint());
    QHeaderView *header = grid.horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(ColInclude, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ColSource, QHeaderView::Stretch);
    header->setSectionResizeMode(ColDest, QHeaderView::Stretch);
    // Wide enough for its title and the formats typed into it.
    header->setSectionResizeMode(ColFormat, QHeaderView::ResizeToContents);
    grid.verticalHeader()->setVisible(true);
}

void Show(QTableWidget &grid, const QList<TFieldMapRow> &rows, const QStringList &choices) {
    // Dropping to zero rows first discards all old items and cell widgets before the new count is
    // set.
    grid.setRowCount(0);
    grid.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const TFieldMapRow &row = rows[r];
        auto *include = new QTableWidgetItem;
        // The include cell is checkable but has no editable flag; the source cell below is
        // read-only the same way.
        include->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        include->setCheckState(row.Included ? Qt::Checked : Qt::Unchecked);
        grid.setItem(r, ColInclude, include);
        auto *source = new QTableWidgetItem(row.SourceName);
        source->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid.setItem(r, ColSource, source);
        auto *dest = new QComboBox;
        dest->setEditable(true);
        // Typed text becomes the current text without being added to the list, so the choices stay
        // as given.
        dest->setInsertPolicy(QComboBox::NoInsert);
        dest->addItems(choices);
        dest->setCurrentText(row.DestName);
        dest->installEventFilter(&EnterFilter(grid));
        // The line edit needs the filter too, because key presses go to it while the user types.
        dest->lineEdit()->installEventFilter(&EnterFilter(grid));
        grid.setCellWidget(r, ColDest, dest);
        auto *format = new QTableWidgetItem(row.Format);
        format->setToolTip(FormatHint());
        grid.setItem(r, ColFormat, format);
        grid.setItem(r, ColNullIf, new QTableWidgetItem(row.NullIf));
    }
}

QList<TFieldMapRow> Read(const QTableWidget &grid) {
    QList<TFieldMapRow> rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        TFieldMapRow row;
        row.Included = grid.item(r, ColInclude)->checkState() == Qt::Checked;
        row.SourceName = grid.item(r, ColSource)->text();
        // The field and format are trimmed ("  name " gives "name"); the source and NULLIF text
        // are read as shown.
        row.DestName = static_cast<QComboBox *>(grid.cellWidget(r, ColDest))->currentText().trimmed();
        row.Format = grid.item(r, ColFormat)->text().trimmed();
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
    // The grid takes focus even for an out-of-range row such as -1, in which case nothing is
    // selected.
    grid.setFocus();
    if (row < 0 || row >= grid.rowCount())
        return;
    grid.selectRow(row);
    if (QWidget *cell = grid.cellWidget(row, ColDest))
        cell->setFocus();
}

} // namespace TFieldMapGrid
