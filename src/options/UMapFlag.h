#pragma once

#include <QString>

// The Boolean parts of item maps and field maps: written "-1" and "0"; read
// true for any non-zero number and "True", false for zero and "False" (either
// word in any case); any other text raises EConvertError.
class TMapFlag {
public:
    static QString ToText(bool value);
    static bool FromText(const QString &text);

    TMapFlag() = delete;
};
