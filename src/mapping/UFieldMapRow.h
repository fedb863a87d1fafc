#pragma once

#include <QString>

// One row of a column-to-field map as the map grids show it: source column i
// and the document field it goes to.
class TFieldMapRow {
public:
    bool Included = true;
    QString SourceName;
    QString DestName;
    QString Format;
    QString NullIf = QStringLiteral("NULL");
    bool Key = false;

    friend bool operator==(const TFieldMapRow &a, const TFieldMapRow &b) = default;
};
