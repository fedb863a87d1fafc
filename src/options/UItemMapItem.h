#pragma once

#include <QString>

// One row of a many-item map: whether it takes part, the table and the collection.
class TItemMapItem {
public:
    bool Selected = false;
    QString SourceName;
    QString DestName;

    friend bool operator==(const TItemMapItem &a, const TItemMapItem &b) = default;
};
