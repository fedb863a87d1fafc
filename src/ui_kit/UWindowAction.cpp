/*
 * Runs control actions inside a catch boundary so that EError and standard exceptions end as a
 * logged error and an error box instead of escaping the slot.
 */
#include "ui_kit/UWindowAction.h"

#include "log/ULog.h"
#include "platform/UExceptions.h"
#include "ui_kit/UDialogService.h"

namespace TWindowAction {

bool Run(const std::function<void()> &action) {
    try {
        action();
        return true;
    } catch (const EAbort &) {
    } catch (const EError &e) {
        ReportFailure(e.Message());
    } catch (const std::exception &e) {
        ReportFailure(QString::fromLocal8Bit(e.what()));
    }
    // An EAbort is swallowed with no log entry and no box, but like a reported failure it still
    // returns false.
    return false;
}

void ReportFailure(const QString &message) {
    TLog::GetLogger().Error(message);
    TDialogService::Instance().ShowError(message);
}

} // namespace TWindowAction
