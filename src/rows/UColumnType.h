#pragma once

#include <QtGlobal>

// What a source column holds, as far as its reader knows. The writer types a
// value by its column where the column says enough (a DECIMAL amount keeps its
// digits, a binary column its bytes) and by its text where it does not.
enum class TColumnType : quint8 {
    Unknown,   // the reader cannot tell: the text decides
    Text,      // character data: the text decides
    Integer,   // SMALLINT, INTEGER, BIGINT
    Float,     // REAL, DOUBLE, FLOAT
    Decimal,   // DECIMAL, NUMERIC, DECFLOAT: exact, scale kept
    Boolean,   // "True" or "False"
    Date,      // "yyyy-mm-dd"
    Time,      // "hh:mm:ss" or "hh:mm:ss.zzz": typed by its text
    Timestamp, // "yyyy-mm-dd hh:mm:ss.zzz"
    Binary,    // bytes, as upper-case hexadecimal text
};
