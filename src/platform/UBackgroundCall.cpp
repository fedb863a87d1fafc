#include "platform/UBackgroundCall.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct TWorking {
    std::mutex Lock;
    std::condition_variable Ended;
    int Count = 0;
};

TWorking &WorkingCalls() {
    static TWorking working;
    return working;
}

} // namespace

void TBackgroundCall::StartThread(const std::shared_ptr<TBackgroundCall> &call,
                                  std::function<TDelivery()> work) {
    {
        const std::lock_guard<std::mutex> guard(WorkingCalls().Lock);
        ++WorkingCalls().Count;
    }
    std::thread([call, work = std::move(work)]() mutable {
        TDelivery delivery = work();
        // What the work owned (a connection, say) goes here, on this thread.
        work = nullptr;
        // The application object outlives every window: the answer is posted
        // to it and finds its window, if still there, on the window's thread.
        if (QCoreApplication *application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application, [delivery = std::move(delivery)] { delivery(); }, Qt::QueuedConnection);
        else
            call->FSettled = true;
        {
            const std::lock_guard<std::mutex> guard(WorkingCalls().Lock);
            --WorkingCalls().Count;
        }
        WorkingCalls().Ended.notify_all();
    }).detach();
}

bool TBackgroundCall::Deliverable() {
    FSettled = true;
    return !FCancelled && FReceiver;
}

void TBackgroundCall::WaitAll() {
    std::unique_lock<std::mutex> lock(WorkingCalls().Lock);
    WorkingCalls().Ended.wait(lock, [] { return WorkingCalls().Count == 0; });
}

int TBackgroundCall::Working() {
    const std::lock_guard<std::mutex> guard(WorkingCalls().Lock);
    return WorkingCalls().Count;
}
