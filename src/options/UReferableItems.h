#pragma once

#include <QString>

// The names of one prepared item, handed from the item map to the destination set.
class TReferableItems {
public:
    QString SourceName;
    QString DestName;
};
