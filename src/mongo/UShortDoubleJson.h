#pragma once

#include <QString>
#include <bson/bson.h>

// Relaxed extended JSON in which every finite double is written as the
// shortest text that reads back to the same double (0.14, not libbson's
// 0.14000000000000001332), still with ".0" after a whole number so that a
// double stays told apart from an integer. Everything else is libbson's text.
class TShortDoubleJson {
public:
    static QString Write(const bson_t *doc);
    // The text of one double as Write puts it.
    static QString Number(double value);
};
