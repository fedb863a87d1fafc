#include "support/RunLatch.h"

bool TRunLatch::Hold() {
    std::unique_lock<std::mutex> lock(FLock);
    FReached = true;
    FOpened.wait(lock, [this] { return FOpen; });
    return FCancelled;
}

void TRunLatch::Open(bool cancelled) {
    {
        const std::lock_guard<std::mutex> guard(FLock);
        FOpen = true;
        FCancelled = FCancelled || cancelled;
    }
    FOpened.notify_all();
}

bool TRunLatch::Reached() const {
    const std::lock_guard<std::mutex> guard(FLock);
    return FReached;
}

bool TRunLatch::IsOpen() const {
    const std::lock_guard<std::mutex> guard(FLock);
    return FOpen;
}
