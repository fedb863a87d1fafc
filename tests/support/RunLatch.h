#pragma once

// Holds a run's thread at a point of the test's choosing until the test
// (or a cancel) lets it go; the test's thread can wait until it got there.
#include <condition_variable>
#include <mutex>

class TRunLatch {
public:
    // On the run's thread: marks the latch reached and waits until opened.
    // True when opened by a cancel rather than by Open.
    bool Hold();
    void Open(bool cancelled = false);
    bool Reached() const;
    bool IsOpen() const;

private:
    mutable std::mutex FLock;
    std::condition_variable FOpened;
    bool FReached = false;
    bool FOpen = false;
    bool FCancelled = false;
};
