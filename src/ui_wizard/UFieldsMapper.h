#pragma once

#include "mapping/UFieldMapRow.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Owns the "Map Fields" window for one table: fills it from the table's
// stored fields map string when there is one, else with the proposal from
// the source columns and the collection's existing fields, and after "OK"
// hands back the window's map.
class TFieldsMapper {
public:
    TFieldsMapper(QStringList columns, QStringList existingFields);

    // The stored fields map string of the table; empty when none is stored.
    void SetStoredMap(const QString &map) { FStoredMap = map; }
    // The rows the window opens with.
    QList<TFieldMapRow> InitialRows() const;

    // Shows the window (through the dialog service) for tableName; true when
    // "OK" closed it.
    bool MapFields(const QString &tableName, QWidget *parent = nullptr);
    // The map of the last "OK", as rows and as a fields map string.
    const QList<TFieldMapRow> &Rows() const { return FRows; }
    QString GetMapString() const;

private:
    QStringList FColumns;
    QStringList FExistingFields;
    QString FStoredMap;
    QList<TFieldMapRow> FRows;
};
