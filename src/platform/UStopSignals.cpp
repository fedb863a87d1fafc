#include "platform/UStopSignals.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<bool> StopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");

struct sigaction PreviousInt;
struct sigaction PreviousTerm;

extern "C" void OnStopSignal(int) {
    StopRequested.store(true);
}

void Install(int signal, struct sigaction &previous) {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // The handler is used once: the next signal has its default effect.
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, &previous);
}

} // namespace

TStopSignals::TStopSignals() {
    StopRequested.store(false);
    Install(SIGINT, PreviousInt);
    Install(SIGTERM, PreviousTerm);
}

TStopSignals::~TStopSignals() {
    sigaction(SIGINT, &PreviousInt, nullptr);
    sigaction(SIGTERM, &PreviousTerm, nullptr);
}

bool TStopSignals::Requested() {
    return StopRequested.load();
}
