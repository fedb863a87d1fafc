#pragma once

#include <functional>

// Milliseconds of a monotonic tick counter: start and end times of an item
// and the elapsed times that progress displays show.
double GetTickCountMs();

// Replaces the counter (an empty function restores the real one); tests fix
// it to pin the elapsed times in the lines they compare.
using TTickClock = std::function<double()>;
void SetTickClock(TTickClock clock);
