#pragma once

#include "mapping/UFieldMapRow.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QTableWidget;

// "Map Fields": the column-to-field map of one table in a grid ("Include",
// "Source Field", "Destination Field"), "Select All", "Select None", "OK" and
// "Cancel". "OK" closes it only when the map passes the checks made before a
// conversion; otherwise the message is shown and the faulty row gets the focus.
class TMapFieldsDlg : public QDialog {
public:
    explicit TMapFieldsDlg(QWidget *parent = nullptr);

    // The table named above the grid, its rows and the fields the lists offer.
    void SetMap(const QString &tableName, const QList<TFieldMapRow> &rows, const QStringList &choices);
    QList<TFieldMapRow> Rows() const;

    // The checks of "OK"; true when the map may be taken.
    bool CheckMap();

private:
    QLabel *FTable;
    QTableWidget *FGrid;
};
