#pragma once

#include <QString>

#include <functional>

class QObject;

// The way of an action that would pull the ground from under running
// conversions (log off, close the program or a run's window, another run or
// a drop on the same connection): with no run going it goes on at once;
// otherwise the user is asked "A conversion is running. Stop it and ...?",
// and on yes the runs are stopped and the action goes on only once the last
// of them has ended, on context's thread (dropped when context is gone).
namespace TRunStopper {

// Asks a question, true for yes (the window's dialog service).
using TAsk = std::function<bool(const QString &question)>;

enum class TOutcome {
    Now,      // no run was going: then has run
    Deferred, // runs are stopping: then runs when they have
    Refused   // the user kept the runs: then never runs
};

// "A conversion is running. Stop it and " + whatToDo + "?"
QString Question(const QString &whatToDo);

TOutcome StopThen(const QString &whatToDo, const TAsk &ask, QObject *context, std::function<void()> then);

} // namespace TRunStopper
