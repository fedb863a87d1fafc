#pragma once

#include <QString>

#include <ostream>

// Readable texts in failure messages. Every test source of a test program
// must see it before comparing texts, or the programs' printers disagree.
inline void PrintTo(const QString &text, std::ostream *os) {
    *os << '"' << text.toStdString() << '"';
}
