#pragma once

#include "options/UDestItemInfo.h"

#include <QString>

// One entry of a field-map string: source column i and the field it goes to.
class TFieldsMapEntry {
public:
    bool Selected = false;
    QString SourceName; // kept for the reader of the file; entry i always applies to column i
    TDestItemInfo Dest; // NullIf is not part of the string

    friend bool operator==(const TFieldsMapEntry &a, const TFieldsMapEntry &b) = default;
};
