#pragma once

#include <QStringView>
#include <QtGlobal>

// One value as the typing rules decided it, ready to be stored. Texts are
// views of the value handed to the typer and live only as long as it does;
// a decimal's digits are copied into the value itself, so typing allocates
// nothing.
struct TTypedValue {
    enum class TKind : quint8 {
        Null,
        Boolean,
        Int32,
        Int64,
        Double,
        Decimal128, // DecimalText holds the digits with "." as separator
        DateTime,   // Integer holds milliseconds since 1970-01-01 00:00 UTC
        String,
        Document, // Text is a JSON document
        Array,    // Text is a JSON array
        Binary,   // Text is the bytes in hexadecimal
    };

    // Room for 34 significant digits with sign, point, exponent and the
    // leading zeros of a small fraction.
    static constexpr int DecimalCapacity = 96;

    TKind Kind = TKind::Null;
    bool Boolean = false;
    qint64 Integer = 0;
    double Real = 0;
    QStringView Text;
    char DecimalText[DecimalCapacity] = {};
};
