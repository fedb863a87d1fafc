#include "platform/UInFlightCall.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A blocking call that returns only when cancelled (or after a long while).
class TBlockingCall {
public:
    void Cancel() {
        const std::lock_guard<std::mutex> lock(FMutex);
        FCancelled = true;
        FChanged.notify_all();
    }
    // True when cancelled, false when the wait ran out.
    bool Wait() {
        std::unique_lock<std::mutex> lock(FMutex);
        return FChanged.wait_for(lock, std::chrono::seconds(60), [this] { return FCancelled; });
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FCancelled = false;
};

TEST(InFlightCall, ACallThatOutlastsItsLimitIsCancelledAsTimedOut) {
    TBlockingCall call;
    const TInFlightCall inFlight([&call] { call.Cancel(); }, 50);
    EXPECT_TRUE(call.Wait());
    EXPECT_EQ(inFlight.End(), TInFlightCall::TEnd::TimedOut);
}

TEST(InFlightCall, ACallWithinItsLimitIsLeftAlone) {
    std::atomic<int> cancels{0};
    {
        const TInFlightCall inFlight([&cancels] { ++cancels; }, 60000);
        EXPECT_EQ(inFlight.End(), TInFlightCall::TEnd::None);
    }
    EXPECT_EQ(cancels.load(), 0);
}

TEST(InFlightCall, CancelAllStopsTheCallsInFlightAndThoseTheRunBeginsAfterwards) {
    TInFlightCall::TEnd end = TInFlightCall::TEnd::None;
    {
        const TInFlightCall::TRunScope run;
        TBlockingCall call;
        std::thread worker([&] {
            const TInFlightCall inFlight([&call] { call.Cancel(); });
            // Begun after the stop, the call is not made at all.
            if (inFlight.End() == TInFlightCall::TEnd::None)
                call.Wait();
            end = inFlight.End();
        });
        // The worker's call may not be registered yet: the stop holds for the
        // run, so it is stopped either way.
        TInFlightCall::CancelAll();
        worker.join();
        EXPECT_EQ(end, TInFlightCall::TEnd::Stopped);
        const TInFlightCall later([] {});
        EXPECT_EQ(later.End(), TInFlightCall::TEnd::Stopped);
    }
    // The run is over: the next calls are made again.
    const TInFlightCall afterRun([] {});
    EXPECT_EQ(afterRun.End(), TInFlightCall::TEnd::None);
    {
        const TInFlightCall::TRunScope nextRun;
        const TInFlightCall inNextRun([] {});
        EXPECT_EQ(inNextRun.End(), TInFlightCall::TEnd::None);
    }
}

TEST(InFlightCall, AStopOutsideAnyRunCancelsOnlyWhatIsInFlight) {
    std::atomic<int> cancels{0};
    {
        const TInFlightCall inFlight([&cancels] { ++cancels; });
        TInFlightCall::CancelAll();
        EXPECT_EQ(inFlight.End(), TInFlightCall::TEnd::Stopped);
    }
    EXPECT_EQ(cancels.load(), 1);
    const TInFlightCall after([] {});
    EXPECT_EQ(after.End(), TInFlightCall::TEnd::None);
}

} // namespace
