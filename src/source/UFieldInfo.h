#pragma once

#include <QString>

// One column of a table about to be created from the database tree.
class TFieldInfo {
public:
    QString Name;
    QString TypeText;
    bool NotNull = false;
    bool PrimaryKey = false;
    bool Unique = false;
    QString DefaultValue;
};
