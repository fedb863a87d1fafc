/*
 * Tracks calls that may block, each with a cancel action and an optional time limit, in one
 * process-wide watchdog. A TInFlightCall adds its entry on construction and removes it on
 * destruction. A watchdog thread, started by the first limited call, cancels the limited entry
 * whose deadline comes first and records TimedOut. CancelAll cancels every open entry as Stopped;
 * while a TRunScope is open, calls added after it start out marked Stopped, until a new run begins
 * or the last run ends.
 */
#include "platform/UInFlightCall.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>

namespace {

using TClock = std::chrono::steady_clock;

} // namespace

// Cancelling is true while the cancel action runs outside the lock; Remove waits for it to clear
// so the entry is not freed under the action.
struct TInFlightCall::TEntry {
    std::function<void()> Cancel;
    bool Limited = false;
    TClock::time_point Deadline;
    TEnd End = TEnd::None;
    bool Cancelling = false;
};

namespace {

// The calls in flight and the thread that cancels those whose limit passed.
// A cancel action runs outside the lock (cancelling may itself wait on the
// network), while the entry is kept until it has returned.
class TWatchdog {
public:
    static TWatchdog &Instance() {
        static TWatchdog watchdog;
        return watchdog;
    }

    void Add(TInFlightCall::TEntry *entry) {
        std::unique_lock<std::mutex> lock(FMutex);
        // Such an entry is listed, but FirstDue and CancelAll both skip it because its End is
        // already set.
        if (FStopping)
            entry->End = TInFlightCall::TEnd::Stopped;
        FEntries.push_back(entry);
        // The thread starts with the first limited call and runs until the watchdog is destroyed.
        if (entry->Limited && !FThread.joinable())
            StartThread();
        FChanged.notify_all();
    }

    void Remove(TInFlightCall::TEntry *entry) {
        std::unique_lock<std::mutex> lock(FMutex);
        // The entry belongs to the TInFlightCall being destroyed, so removal waits out any cancel
        // action still running on it.
        FChanged.wait(lock, [entry] { return !entry->Cancelling; });
        FEntries.remove(entry);
        FChanged.notify_all();
    }

    TInFlightCall::TEnd EndOf(const TInFlightCall::TEntry *entry) {
        const std::lock_guard<std::mutex> lock(FMutex);
        return entry->End;
    }

    void BeginRun() {
        const std::lock_guard<std::mutex> lock(FMutex);
        ++FRuns;
        FStopping = false;
    }

    void EndRun() {
        const std::lock_guard<std::mutex> lock(FMutex);
        if (--FRuns == 0)
            FStopping = false;
    }

    void CancelAll() {
        std::unique_lock<std::mutex> lock(FMutex);
        FStopping = FRuns > 0;
        // A copy is walked because each Cancel drops the lock; Contains confirms the entry was not
        // removed meanwhile before it is touched.
        const std::vector<TInFlightCall::TEntry *> entries(FEntries.begin(), FEntries.end());
        for (TInFlightCall::TEntry *entry : entries)
            if (Contains(entry) && entry->End == TInFlightCall::TEnd::None)
                Cancel(entry, TInFlightCall::TEnd::Stopped, lock);
    }

    ~TWatchdog() {
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            FQuit = true;
        }
        FChanged.notify_all();
        if (FThread.joinable())
            FThread.join();
    }

private:
    TWatchdog() = default;

    bool Contains(const TInFlightCall::TEntry *entry) const {
        for (const TInFlightCall::TEntry *e : FEntries)
            if (e == entry)
                return true;
        return false;
    }

    // End is set before unlocking, so FirstDue and CancelAll pass over the entry while its action
    // runs.
    void Cancel(TInFlightCall::TEntry *entry, TInFlightCall::TEnd why, std::unique_lock<std::mutex> &lock) {
        entry->End = why;
        entry->Cancelling = true;
        lock.unlock();
        entry->Cancel();
        lock.lock();
        entry->Cancelling = false;
        FChanged.notify_all();
    }

    // The stop signals belong to the thread that runs the work.
    void StartThread() {
        sigset_t blocked;
        sigset_t previous;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGINT);
        sigaddset(&blocked, SIGTERM);
        // The new thread inherits the blocked mask, so SIGINT and SIGTERM reach other threads; the
        // caller's own mask is restored afterwards.
        pthread_sigmask(SIG_BLOCK, &blocked, &previous);
        FThread = std::thread(&TWatchdog::Run, this);
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }

    TInFlightCall::TEntry *FirstDue(TClock::time_point &due) const {
        TInFlightCall::TEntry *first = nullptr;
        for (TInFlightCall::TEntry *entry : FEntries)
            if (entry->Limited && entry->End == TInFlightCall::TEnd::None &&
                (!first || entry->Deadline < due)) {
                first = entry;
                due = entry->Deadline;
            }
        return first;
    }

    void Run() {
        std::unique_lock<std::mutex> lock(FMutex);
        while (!FQuit) {
            TClock::time_point due;
            TInFlightCall::TEntry *first = FirstDue(due);
            if (!first) {
                // With no open limited entry, the thread sleeps until Add, Remove, a finished
                // cancel or quitting notifies it.
                FChanged.wait(lock);
                continue;
            }
            if (TClock::now() < due) {
                FChanged.wait_until(lock, due);
                continue; // the entries may have changed meanwhile
            }
            // One entry is cancelled per round; the loop then looks again for the next due entry.
            Cancel(first, TInFlightCall::TEnd::TimedOut, lock);
        }
    }

    std::mutex FMutex;
    std::condition_variable FChanged;
    std::list<TInFlightCall::TEntry *> FEntries;
    bool FQuit = false;
    bool FStopping = false;
    int FRuns = 0;
    std::thread FThread;
};

} // namespace

TInFlightCall::TInFlightCall(std::function<void()> cancel, qint64 limitMs)
    : FEntry(std::make_unique<TEntry>()) {
    FEntry->Cancel = std::move(cancel);
    // A limit of zero or less means no deadline. For example, limitMs 5000 sets the deadline five
    // seconds after construction on the steady clock.
    FEntry->Limited = limitMs > 0;
    if (FEntry->Limited)
        FEntry->Deadline = TClock::now() + std::chrono::milliseconds(limitMs);
    TWatchdog::Instance().Add(FEntry.get());
}

TInFlightCall::~TInFlightCall() {
    TWatchdog::Instance().Remove(FEntry.get());
}

TInFlightCall::TEnd TInFlightCall::End() const {
    return TWatchdog::Instance().EndOf(FEntry.get());
}

void TInFlightCall::CancelAll() {
    TWatchdog::Instance().CancelAll();
}

TInFlightCall::TRunScope::TRunScope() {
    TWatchdog::Instance().BeginRun();
}

TInFlightCall::TRunScope::~TRunScope() {
    TWatchdog::Instance().EndRun();
}
