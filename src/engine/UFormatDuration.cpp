#include "engine/UFormatDuration.h"

#include <cmath>

QString FormatDuration(double ms) {
    // Banker's rounding of the seconds: half a second goes to the even one.
    const double seconds = std::nearbyint(ms / 1000.0);
    const long long total = seconds < 0 ? 0 : static_cast<long long>(seconds);
    const long long hours = total / 3600;
    const long long minutes = total / 60 % 60;
    const long long secs = total % 60;
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(secs, 2, 10, QLatin1Char('0'));
}
