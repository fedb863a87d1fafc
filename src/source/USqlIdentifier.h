#pragma once

#include <QString>

// SQL delimited identifiers: a name put into a statement this way stays a
// name, whatever characters it holds.
class TSqlIdentifier {
public:
    // The name in double quotes with every double quote inside doubled. A name
    // that already is a complete delimited identifier ("Mixed Case",
    // "A""B") is kept as it is.
    static QString Quote(const QString &name);
    static bool IsDelimited(const QString &name);
};
