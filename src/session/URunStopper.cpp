/*
 * Asks before stopping running conversions, then runs the follow-up action once every stopped run
 * has reported Finished.
 */
#include "session/URunStopper.h"

#include "session/UConvertRun.h"

#include <QPointer>

#include <memory>

namespace TRunStopper {

QString Question(const QString &whatToDo) {
    return QStringLiteral("A conversion is running. Stop it and ") + whatToDo + QStringLiteral("?");
}

TOutcome StopThen(const QString &whatToDo, const TAsk &ask, QObject *context, std::function<void()> then) {
    const QList<TConvertRun *> runs = TConvertRun::Active();
    // With no runs, then runs synchronously before StopThen returns.
    if (runs.isEmpty()) {
        then();
        return TOutcome::Now;
    }
    if (!ask(Question(whatToDo)))
        return TOutcome::Refused;
    struct TWaiting {
        int Left = 0;
        QPointer<QObject> Context;
        std::function<void()> Then;
    };
    // The shared count outlives this call. Each run's single-shot slot decrements it, and the last
    // one to fire calls then only if context still exists.
    auto waiting = std::make_shared<TWaiting>();
    waiting->Left = int(runs.size());
    waiting->Context = context;
    waiting->Then = std::move(then);
    for (TConvertRun *run : runs) {
        QObject::connect(
            run, &TConvertRun::Finished, context,
            [waiting] {
                if (--waiting->Left == 0 && waiting->Context)
                    waiting->Then();
            },
            Qt::SingleShotConnection);
        // Stopped only after connecting, so a Finished emitted during Stop is not missed.
        run->Stop();
    }
    return TOutcome::Deferred;
}

} // namespace TRunStopper
