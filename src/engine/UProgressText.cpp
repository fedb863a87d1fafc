/*
 * Builds the texts of a progress display from a count, its total and the elapsed milliseconds.
 * Status adds a remaining time only when RemainingMs gives 0 or more, so an unknown total shows
 * none.
 */
#include "engine/UProgressText.h"

#include "engine/UFormatDuration.h"

namespace TProgressText {

QString Percent(long long n, long long total) {
    if (total <= 0)
        return {};
    return QString::asprintf("%.0f %%", double(n) * 100.0 / double(total));
}

double RemainingMs(long long n, long long total, double elapsedMs) {
    if (total <= 0)
        return -1;
    if (n <= 0)
        return 0;
    // Assumes a steady rate. For example, 30 of 120 rows in 10000 ms gives 10000 * 120 / 30 -
    // 10000 = 30000 ms left.
    return elapsedMs * double(total) / double(n) - elapsedMs;
}

QString Status(long long n, long long total, const QString &noun, double elapsedMs) {
    const QString totalText = total > 0 ? QString::number(total) : QStringLiteral("> ") + QString::number(n);
    QString text = QString::number(n) + QLatin1Char(' ') + noun + QStringLiteral(" / ") + totalText +
                   QLatin1Char(' ') + noun + QStringLiteral("    Elapsed: ") + FormatDuration(elapsedMs);
    const double remaining = RemainingMs(n, total, elapsedMs);
    if (remaining >= 0)
        text += QStringLiteral("    Remaining: ") + FormatDuration(remaining);
    return text;
}

} // namespace TProgressText
