#pragma once

#include <QString>

// The texts a progress display shows for a running count.
namespace TProgressText {

// n * 100 / total as "%.0f %"; empty when the total is not above 0.
QString Percent(long long n, long long total);
// Remaining milliseconds, in floating point: elapsed / (n / total) - elapsed;
// 0 before the first row; negative when the total is not known (the caller
// then shows no remaining time).
double RemainingMs(long long n, long long total, double elapsedMs);
// n + " " + noun + " / " + total (or "> " + n when unknown) + " " + noun +
// "    Elapsed: " + hh:mm:ss + "    Remaining: " + hh:mm:ss; the remaining
// part is left out when the total is not known.
QString Status(long long n, long long total, const QString &noun, double elapsedMs);

} // namespace TProgressText
