/*
 * Checks the source first, so with neither database connected the source page and its message are
 * reported. sourceKind completes the source message, and a nullopt result lets the window close.
 */
#include "ui_logic/UBrackenlyLogonCheck.h"

namespace TBrackenlyLogonCheck {

std::optional<TBrackenlyLogonProblem> Check(bool sourceConnected, bool targetConnected,
                                            const QString &sourceKind) {
    if (!sourceConnected)
        return TBrackenlyLogonProblem{SourcePage, QStringLiteral("Please log on to source ") + sourceKind};
    if (!targetConnected)
        return TBrackenlyLogonProblem{TargetPage, QStringLiteral("Please log on to MongoDB")};
    return std::nullopt;
}

} // namespace TBrackenlyLogonCheck
