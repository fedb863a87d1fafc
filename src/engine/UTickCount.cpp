/*
 * Returns milliseconds from the installed clock function when one is set, else from
 * std::chrono::steady_clock. SetTickClock replaces the function kept in a function-local static.
 */
#include "engine/UTickCount.h"

#include <chrono>
#include <utility>

namespace {

TTickClock &TickClock() {
    static TTickClock clock;
    return clock;
}

} // namespace

double GetTickCountMs() {
    if (const TTickClock &clock = TickClock())
        return clock();
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void SetTickClock(TTickClock clock) {
    TickClock() = std::move(clock);
}
