#pragma once

#include <QString>

// One destination field as a field-map string describes it.
class TDestItemInfo {
public:
    QString FieldName;
    QString Format; // date or number format
    QString NullIf;
    bool Flag = false;

    friend bool operator==(const TDestItemInfo &a, const TDestItemInfo &b) = default;
};
