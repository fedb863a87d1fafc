#pragma once

#include <QString>
#include <QStringList>

// Splits a script into its statements at the semicolons that stand outside
// quoted texts, quoted names and comments. Statements are trimmed; empty ones
// (only blanks or comments) are left out.
class TSqlScriptSplitter {
public:
    static QStringList Split(const QString &script);
};
