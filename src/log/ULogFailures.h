#pragma once

#include <QString>

// Log lines that could not reach their file. Logging never stops the work it
// reports on: the first failure of each file is told on stderr at once, and
// the command line ends with a failure status when any occurred.
class TLogFailures {
public:
    TLogFailures() = delete;

    static void Report(const QString &fileName, const QString &reason);
    static bool Any();
    // Forgets the failures reported so far (a new run in the same process).
    static void Clear();
};
