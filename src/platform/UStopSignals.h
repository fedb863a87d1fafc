#pragma once

#include "platform/UFileHandle.h"

#include <thread>

// While an object of this class lives, SIGINT and SIGTERM do not end the
// process: they ask the running work to stop, which it checks between rows,
// and cancel the calls in flight (TInFlightCall) so that a server that does
// not answer cannot hold the stop. A second signal ends the process the
// usual way, so a run that does not come to a stop can still be interrupted.
class TStopSignals {
public:
    TStopSignals();
    ~TStopSignals();
    TStopSignals(const TStopSignals &) = delete;
    TStopSignals &operator=(const TStopSignals &) = delete;

    // Whether a signal came since the object was made.
    static bool Requested();

private:
    void CancelOnSignal();

    TFileHandle FReadFd;
    TFileHandle FWriteFd;
    std::thread FCanceller;
};
