#pragma once

#include <QString>

#include <optional>

// Why the combined logon window may not close yet: the page to show and the
// message to show with it.
struct TBrackenlyLogonProblem {
    int Page = 0;
    QString Message;
};

// The combined logon window closes only when both databases are connected,
// the source first.
namespace TBrackenlyLogonCheck {

inline constexpr int SourcePage = 0;
inline constexpr int TargetPage = 1;

std::optional<TBrackenlyLogonProblem> Check(bool sourceConnected, bool targetConnected,
                                            const QString &sourceKind);

} // namespace TBrackenlyLogonCheck
