#pragma once

#include <QString>

#include <functional>

// The boundary of everything a control starts: a failure is logged on "Global"
// at error level (so it reaches the window-mode error log) and shown through
// the dialog service, and the window stays usable. Nothing escapes into the
// event loop.
namespace TWindowAction {

// Runs action; reports whether it ended without a failure.
bool Run(const std::function<void()> &action);

// The same report for a failure caught elsewhere.
void ReportFailure(const QString &message);

} // namespace TWindowAction
