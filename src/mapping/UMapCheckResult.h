#pragma once

#include <QString>

// The outcome of a check made before a conversion may proceed: the message to
// show and the 0-based grid row to put the focus on (-1 when no row is at fault).
class TMapCheckResult {
public:
    QString Message;
    int Row = -1;

    bool Passed() const { return Message.isEmpty(); }
    static TMapCheckResult Pass() { return {}; }
    static TMapCheckResult Fail(const QString &message, int row = -1) {
        return TMapCheckResult{message, row};
    }

    friend bool operator==(const TMapCheckResult &a, const TMapCheckResult &b) = default;
};
