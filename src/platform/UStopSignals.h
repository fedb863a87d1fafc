#pragma once

// While an object of this class lives, SIGINT and SIGTERM do not end the
// process: they only ask the running work to stop, which it checks between
// rows. A second signal ends the process the usual way, so a run that does not
// come to a stop can still be interrupted.
class TStopSignals {
public:
    TStopSignals();
    ~TStopSignals();
    TStopSignals(const TStopSignals &) = delete;
    TStopSignals &operator=(const TStopSignals &) = delete;

    // Whether a signal came since the object was made.
    static bool Requested();
};
