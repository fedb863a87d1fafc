#pragma once

#include <QStringView>
#include <QtGlobal>

// The shell notation ISODate("yyyy-mm-dd[Thh:mm[:ss[.f...]]][Z|+hh:mm|-hh:mm]"),
// read as the instant it names: an offset is applied, a fraction is a
// fraction of a second (".5" is 500 ms), digits beyond milliseconds are cut.
// A blank may stand for the "T"; an offset may be written "+hhmm" or "+hh".
class TIsoDateText {
public:
    // Milliseconds since 1970-01-01 00:00 UTC; raises EConvertError naming
    // the text when it is not a valid date-time in that notation.
    static qint64 ToMSecsSinceEpoch(QStringView text);
    // Milliseconds since 1970-01-01 00:00 UTC of a valid calendar date and
    // time of day; false when the parts do not make one.
    static bool Compose(int year, int month, int day, int hour, int minute, int second, int millisecond,
                        qint64 &msecs);
};
