/*
 * Runs query text through the query runner on the bound MongoDB connection with a cap on
 * documents, and words what the window shows: the result pane, the status line, the save note and
 * the discard question. Run asks for one document past the cap and trims back to it. Run turns any
 * EError, including a missing connection, into the pane's text instead of raising. HasUnsavedText
 * compares the window's text with what MarkSaved last recorded.
 */
#include "ui_logic/UMongoQueryController.h"

#include "log/ULog.h"
#include "mongo/UMongoQueryRunner.h"
#include "platform/UExceptions.h"

#include <QElapsedTimer>
#include <QStringList>
#include <cmath>

TMongoQueryOutcome TMongoQueryController::Run(const QString &text) const {
    TMongoQueryOutcome outcome;
    QElapsedTimer timer;
    timer.start();
    TLog::GetLogger().Debug(text);
    try {
        if (!FConnection)
            throw EError(QStringLiteral("The query window is not bound to a MongoDB connection"));
        QStringList lines;
        // One document more than is shown tells whether the maximum cut the result off.
        const int wanted = FMaximum > 0 ? FMaximum + 1 : 0;
        int count = TMongoQueryRunner(*FConnection).RunQuery(text, lines, wanted);
        // With the default 1000 the runner is asked for 1001. A count of 1001 becomes Truncated,
        // with Count 1000 and only the first 1000 lines kept.
        if (FMaximum > 0 && count > FMaximum) {
            outcome.Truncated = true;
            count = FMaximum;
            lines = lines.mid(0, FMaximum);
        }
        outcome.Count = count;
        outcome.Text = lines.isEmpty() ? QStringLiteral("Empty") : lines.join(QLatin1Char('\n'));
        // Nanoseconds divided by 1e6 give milliseconds with a fraction.
        outcome.ElapsedMs = double(timer.nsecsElapsed()) / 1e6;
        outcome.Status = StatusText(count, outcome.ElapsedMs, outcome.Truncated, FMaximum);
    } catch (const EError &e) {
        // Every failure shows as what it is, an unknown BSON element in a reply included.
        outcome.Failed = true;
        // After a failure, Status stays empty and Count stays 0.
        outcome.Text = e.Message();
        outcome.ElapsedMs = double(timer.nsecsElapsed()) / 1e6;
    }
    return outcome;
}

QString TMongoQueryController::StatusText(int count, double elapsedMs, bool truncated, int maximum) {
    // "First" prefixes any count up to 20 and every truncated count: 15 gives "First 15", 50 gives
    // "50", and a truncated 1000 gives "First 1000".
    QString status = count <= FirstUpTo || truncated ? QStringLiteral("First ") + QString::number(count)
                                                     : QString::number(count);
    // Milliseconds are rounded to whole ones, then shown as seconds: 1234.6 ms becomes 1235 and
    // prints as 1.235.
    status += QStringLiteral(" records in ") + QString::number(std::round(elapsedMs) / 1000.0) +
              QStringLiteral(" seconds. ");
    if (truncated)
        status +=
            QStringLiteral("More documents match; the window shows at most %1, add .limit(n) to choose.")
                .arg(maximum);
    return status;
}

QString TMongoQueryController::SavedMessage(const QString &fileName) {
    return QStringLiteral("Mongo Query File \"") + fileName + QStringLiteral("\" Saved");
}

bool TMongoQueryController::HasUnsavedText(const QString &text) const {
    // Text that is only whitespace never counts as unsaved, even when it differs from the saved
    // text.
    return !text.trimmed().isEmpty() && text != FSavedText;
}

QString TMongoQueryController::DiscardQuestion(const QString &caption) {
    return QStringLiteral("The query in \"%1\" has not been saved. Close it and discard the text?")
        .arg(caption);
}
