#include "platform/UStopSignals.h"

#include "platform/UInFlightCall.h"

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

std::atomic<bool> StopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");
// The handler's word to the thread that cancels the calls in flight: a byte
// written to a pipe is all a signal handler may safely do.
std::atomic<int> WakeFd{-1};

struct sigaction PreviousInt;
struct sigaction PreviousTerm;

constexpr char ByteStop = 's';
constexpr char ByteQuit = 'q';

extern "C" void OnStopSignal(int) {
    const int saved = errno;
    StopRequested.store(true);
    if (const int fd = WakeFd.load(); fd >= 0) [[maybe_unused]]
        const ssize_t written = ::write(fd, &ByteStop, 1);
    errno = saved;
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
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) == 0) {
        FReadFd = TFileHandle(fds[0]);
        FWriteFd = TFileHandle(fds[1]);
        WakeFd.store(FWriteFd.Get());
        // The thread must not take the signals itself: they belong to the work.
        sigset_t blocked;
        sigset_t previous;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGINT);
        sigaddset(&blocked, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &blocked, &previous);
        FCanceller = std::thread(&TStopSignals::CancelOnSignal, this);
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    Install(SIGINT, PreviousInt);
    Install(SIGTERM, PreviousTerm);
}

TStopSignals::~TStopSignals() {
    sigaction(SIGINT, &PreviousInt, nullptr);
    sigaction(SIGTERM, &PreviousTerm, nullptr);
    WakeFd.store(-1);
    if (FCanceller.joinable()) {
        [[maybe_unused]] const ssize_t written = ::write(FWriteFd.Get(), &ByteQuit, 1);
        FCanceller.join();
    }
}

// A stop must not wait for a server that does not answer: the calls in
// flight are cancelled at once, the work then ends as stopped.
void TStopSignals::CancelOnSignal() {
    for (;;) {
        char byte = 0;
        const ssize_t n = ::read(FReadFd.Get(), &byte, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || byte == ByteQuit)
            return;
        TInFlightCall::CancelAll();
    }
}

bool TStopSignals::Requested() {
    return StopRequested.load();
}
