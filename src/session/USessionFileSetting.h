#pragma once

#include <QString>

// What a session kind needs to be saved and listed: the recent-list subkey
// below "Software\Corvinex\Tallowmere\", the file dialog filter, the extension
// without its dot, and the INI section every option key goes into.
struct TSessionFileSetting {
    QString MruSubKey;
    QString Filter;
    QString DefaultExt;
    QString Section;

    bool IsEmpty() const {
        return MruSubKey.isEmpty() && Filter.isEmpty() && DefaultExt.isEmpty() && Section.isEmpty();
    }
};
