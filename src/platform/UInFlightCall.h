#pragma once

#include "platform/UExceptions.h"

#include <functional>
#include <memory>

// A call that may block on a server for as long as the server pleases (a
// statement, a fetch, a reply awaited), made cancellable from other threads.
// While the object lives, its cancel action is known process-wide:
// CancelAll (the Stop button, a stop signal) runs the action of every call
// in flight, and a call given a limit is cancelled by a watchdog thread when
// the limit has passed, whether or not the server or its driver keeps limits
// of its own. The action runs at most once and never after the object is
// gone; it must only make the blocked call return (with an error) soon.
class TInFlightCall {
public:
    enum class TEnd { None, TimedOut, Stopped };

    // limitMs 0: no limit, only CancelAll ends the call early.
    explicit TInFlightCall(std::function<void()> cancel, qint64 limitMs = 0);
    ~TInFlightCall();
    TInFlightCall(const TInFlightCall &) = delete;
    TInFlightCall &operator=(const TInFlightCall &) = delete;

    // Whether, and why, the cancel action ran. A call begun after CancelAll
    // while the same run goes on is Stopped from the start: it should not be
    // made.
    TEnd End() const;

    // Cancels every call in flight as stopped; while a run (TRunScope) goes
    // on, also every call it begins afterwards. Safe from any thread, not
    // from a signal handler.
    static void CancelAll();

    // A run of work that a stop ends as a whole: from its start until its
    // end a stop holds, so that the run's next calls are not made; outside
    // any run a stop only cancels the calls in flight.
    class TRunScope {
    public:
        TRunScope();
        ~TRunScope();
        TRunScope(const TRunScope &) = delete;
        TRunScope &operator=(const TRunScope &) = delete;
    };

    // What the watchdog keeps of one call.
    struct TEntry;

private:
    std::unique_ptr<TEntry> FEntry;
};

// A call cancelled because the run was stopped: the work ends as a stop,
// not as a failure.
class ECallStopped : public EError {
public:
    using EError::EError;
};
