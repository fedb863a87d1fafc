#pragma once

#include <QString>

// "hh:mm:ss" of a duration in milliseconds, rounded to the nearest second
// (half a second to the even one); hours go beyond 24.
QString FormatDuration(double ms);
