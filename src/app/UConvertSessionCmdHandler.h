#pragma once

#include "engine/URunSummary.h"

#include <QString>

#include <vector>

class TSessionObjectFactory;

// Runs one session file from the command line: loads it, and runs it through
// the session executor with an outputer writing into the log file.
class TConvertSessionCmdHandler {
public:
    explicit TConvertSessionCmdHandler(TSessionObjectFactory *factory) : FSessionObjectFactory(factory) {}

    // Answers the outcome of the run as an exit status of the command line;
    // items (when given) receives what every item did. verify, when not
    // empty, is the check level for every item instead of the session's
    // (a level TConvertMiscOptions::ParseVerify takes).
    int Run(const QString &sessionFile, const QString &logFile,
            std::vector<TRunSummary::TItem> *items = nullptr, const QString &verify = {});

private:
    TSessionObjectFactory *FSessionObjectFactory;
};
