#pragma once

#include <QString>

class TSessionObjectFactory;

// Runs one session file from the command line: loads it, and runs it through
// the session executor with an outputer writing into the log file.
class TConvertSessionCmdHandler {
public:
    explicit TConvertSessionCmdHandler(TSessionObjectFactory *factory) : FSessionObjectFactory(factory) {}

    // Answers the outcome of the run as an exit status of the command line.
    int Run(const QString &sessionFile, const QString &logFile);

private:
    TSessionObjectFactory *FSessionObjectFactory;
};
