#pragma once

#include "options/UFieldsMapEntry.h"

#include <QList>
#include <QString>

// The column-to-field map of one table: one entry per source column in column
// order, joined by "|"; each entry is five parts joined by ";": the selected
// flag, the column name, the field name, the format and the per-field flag.
class TFieldsMapString {
public:
    static QString Compose(const QList<TFieldsMapEntry> &entries);
    // A missing fourth part means no format, a missing fifth part flag false;
    // a flag that is no Boolean text raises EConvertError. An empty text holds no entry.
    static QList<TFieldsMapEntry> Parse(const QString &text);

    TFieldsMapString() = delete;
};
