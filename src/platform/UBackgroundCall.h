#pragma once

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

// A call that may wait for a server, made for a window on a thread of its
// own so that the window keeps painting and answering. Its answer comes back
// on the window's thread as a queued call and is dropped when the window is
// gone or the call was cancelled. The work must own what it uses (its own
// connection, copies of texts): the window may close at any time.
class TBackgroundCall {
public:
    // Starts work on a thread of its own; answer(result) runs later on the
    // receiver's thread, unless the receiver is gone or the call cancelled.
    // The work must not raise.
    template <class TResult>
    static std::shared_ptr<TBackgroundCall> Start(QObject *receiver, std::function<TResult()> work,
                                                  std::function<void(TResult &)> answer) {
        auto call = std::shared_ptr<TBackgroundCall>(new TBackgroundCall(receiver));
        StartThread(call, [call, work = std::move(work), answer = std::move(answer)]() mutable {
            auto result = std::make_shared<TResult>(work());
            return [call, result, answer = std::move(answer)]() mutable {
                if (call->Deliverable())
                    answer(*result);
            };
        });
        return call;
    }

    // The answer will be dropped; the work goes on to its end on its own.
    void Cancel() { FCancelled = true; }
    bool Cancelled() const { return FCancelled; }
    // Started and not yet answered (or dropped).
    bool Pending() const { return !FSettled; }

    // Waits until every call's work has ended (the program ends).
    static void WaitAll();
    // Calls whose work has not ended yet.
    static int Working();

private:
    explicit TBackgroundCall(QObject *receiver) : FReceiver(receiver) {}

    using TDelivery = std::function<void()>;
    // work runs on the new thread and returns what runs on the receiver's thread.
    static void StartThread(const std::shared_ptr<TBackgroundCall> &call, std::function<TDelivery()> work);
    bool Deliverable();

    QPointer<QObject> FReceiver;
    std::atomic<bool> FCancelled{false};
    std::atomic<bool> FSettled{false};
};
