/*
 * Turns conversion status events into lines for the log file and, when a live sink is set, into a
 * one-line display that is redrawn as rows pass. HandleStart sets both time marks back to zero.
 * Each HandleProgress compares the status's elapsed time with each output's last mark, so the log
 * gets a progress line at most every 5000 ms and the live line is redrawn at most every 250 ms.
 * HandleEnd clears the live line before writing the summary.
 */
#include "engine/ULogConvertOutputer.h"

#include "engine/UConvertStatus.h"
#include "engine/UFormatDuration.h"

namespace {

// The rate is truncated, and a zero elapsed time gives 0 rather than a division by zero: 12000
// rows in 10000 ms gives 1200.
qint64 RatePerSecond(int rows, double elapsedMs) {
    return elapsedMs > 0 ? static_cast<qint64>(rows * 1000.0 / elapsedMs) : 0;
}

} // namespace

void TLogConvertOutputer::HandleError() {
    WriteLine(Status()->LastError);
}

void TLogConvertOutputer::HandleMessage() {
    WriteLine(Status()->Message);
}

void TLogConvertOutputer::HandleStart() {
    FLastLogMs = 0;
    FLastLiveMs = 0;
}

void TLogConvertOutputer::HandleProgress() {
    const TConvertStatus &status = *Status();
    const double elapsed = status.ElapsedMs();
    // With the mark at zero after HandleStart, the first progress line waits until 5000 ms have
    // passed.
    if (elapsed - FLastLogMs >= LogProgressIntervalMs) {
        FLastLogMs = elapsed;
        WriteLine(ProgressLine(status.SucceededCount, status.TotalRows, elapsed));
    }
    if (FLiveSink && elapsed - FLastLiveMs >= LiveProgressIntervalMs) {
        FLastLiveMs = elapsed;
        FLiveSink(LiveLine(status.SucceededCount, status.TotalRows, elapsed));
    }
}

void TLogConvertOutputer::HandleEnd() {
    // An empty line tells the sink to clear the live display before the closing lines are written.
    if (FLiveSink)
        FLiveSink(QString());
    const TConvertStatus &status = *Status();
    QString line = QString::number(status.SucceededCount) + QStringLiteral(" records") +
                   QStringLiteral("    Elapsed: ") + FormatDuration(status.ElapsedMs());
    if (status.ErrorCount > 0)
        line += QStringLiteral(".  ") + QString::number(status.ErrorCount) +
                QStringLiteral(" rows can not convert.");
    // The descriptions are written only when both are known.
    if (!status.SourceDesc.isEmpty() && !status.DestDesc.isEmpty()) {
        WriteLine(status.SourceDesc);
        WriteLine(status.DestDesc);
    }
    WriteLine(line);
}

QString TLogConvertOutputer::ProgressLine(qint64 succeeded, qint64 total, double elapsedMs) {
    QString line = QStringLiteral("Progress: ") + QString::number(succeeded) + QStringLiteral(" records") +
                   QStringLiteral("    Elapsed: ") + FormatDuration(elapsedMs) + QStringLiteral("    ") +
                   QString::number(RatePerSecond(succeeded, elapsedMs)) + QStringLiteral(" records/s");
    if (total > 0)
        line += QStringLiteral("    %1% of %2").arg(qint64(succeeded) * 100 / total).arg(total);
    return line;
}

QString TLogConvertOutputer::LiveLine(qint64 succeeded, qint64 total, double elapsedMs) {
    const qint64 rate = RatePerSecond(succeeded, elapsedMs);
    QString line = QStringLiteral("%1 records, %2 records/s").arg(succeeded).arg(rate);
    if (total > 0) {
        line += QStringLiteral(", %1%").arg(qint64(succeeded) * 100 / total);
        // The time left comes from the current rate: 88000 rows left at 1200 records/s gives 73333
        // ms. It is skipped when the rate is zero or the count has reached the total.
        if (rate > 0 && total > succeeded)
            line += QStringLiteral(", ") + FormatDuration((total - succeeded) * 1000.0 / double(rate)) +
                    QStringLiteral(" left");
    }
    return line;
}
