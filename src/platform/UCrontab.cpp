/*
 * Reads and replaces the user's crontab by running the crontab command, with "-l" to list and "-"
 * to take a new crontab from standard input. Each line of the program is five schedule fields, a
 * shell-quoted batch file, the marker and a one-line name. EntryLine builds such a line and
 * ParseEntry turns it back into a task, returning nothing for any other line. Add and Remove read
 * all lines, drop the program's entry of that name and write the full list back, so lines that do
 * not parse pass through unchanged.
 */
#include "platform/UCrontab.h"

#include "platform/UExceptions.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// Reading and writing each wait at most this long for the command to finish.
constexpr int TimeoutMs = 15000;

// cron hands a line's command to sh, and turns an unescaped "%" into a new line.
QString CronEscaped(const QString &text) {
    return QString(text).replace(QLatin1Char('%'), QStringLiteral("\\%"));
}

QString CronUnescaped(const QString &text) {
    return QString(text).replace(QStringLiteral("\\%"), QStringLiteral("%"));
}

// Each inner quote closes the quoting, adds an escaped quote and reopens it: it's gives 'it'\''s'.
QString ShellQuoted(const QString &text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("'\\''")) +
           QLatin1Char('\'');
}

std::optional<QString> ShellUnquoted(const QString &text) {
    // Matches only one whole single-quoted word whose inner quotes appear as '\''; any other
    // command gives no batch file, so ParseEntry rejects the line.
    static const QRegularExpression quoted(QStringLiteral("^'((?:[^']|'\\\\'')*)'$"));
    const QRegularExpressionMatch match = quoted.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).replace(QStringLiteral("'\\''"), QStringLiteral("'"));
}

// A task's name stays on its line.
QString OneLine(const QString &text) {
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.trimmed();
}

QString ProcessFailure(QProcess &process) {
    const QString error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return error.isEmpty() ? process.errorString() : error;
}

} // namespace

QString TCrontab::Command() {
    const QString command = qEnvironmentVariable("TALLOWMERE_CRONTAB");
    return command.isEmpty() ? QStringLiteral("crontab") : command;
}

QString TCrontab::EntryLine(const TScheduledTask &task) {
    return task.Schedule.CronFields() + QLatin1Char(' ') + CronEscaped(ShellQuoted(task.BatchFile)) + Marker +
           CronEscaped(OneLine(task.Name));
}

std::optional<TScheduledTask> TCrontab::ParseEntry(const QString &line) {
    // A line without the marker is not one of the program's; the name is whatever follows the
    // marker's last occurrence.
    const qsizetype marker = line.lastIndexOf(Marker);
    if (marker < 0)
        return std::nullopt;
    const QStringList words = line.left(marker).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Five schedule fields plus at least one word of command are required.
    if (words.size() < 6)
        return std::nullopt;
    const std::optional<TTaskSchedule> schedule = TTaskSchedule::FromCronFields(words.mid(0, 5).join(u' '));
    // The command is everything after the five fields, blanks inside the quotes included.
    static const QRegularExpression fields(QStringLiteral("^\\s*(\\S+\\s+){5}"));
    const QRegularExpressionMatch head = fields.match(line.left(marker));
    const std::optional<QString> batchFile =
        head.hasMatch() ? ShellUnquoted(CronUnescaped(line.left(marker).mid(head.capturedEnd()).trimmed()))
                        : std::nullopt;
    if (!schedule || !batchFile)
        return std::nullopt;
    // The name is trimmed after unescaping, matching the trimmed text OneLine produced when the
    // line was written.
    return TScheduledTask{CronUnescaped(line.mid(marker + Marker.size())).trimmed(), *schedule, *batchFile};
}

QStringList TCrontab::ReadLines() const {
    QProcess process;
    process.start(Command(), {QStringLiteral("-l")});
    // A timeout or crash counts as failure before the exit code is looked at.
    if (!process.waitForFinished(TimeoutMs) || process.exitStatus() != QProcess::NormalExit)
        throw EError(QStringLiteral("Cannot read the scheduled tasks with \"") + Command() +
                     QStringLiteral(" -l\": ") + ProcessFailure(process));
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (process.exitCode() != 0) {
        const QString error = ProcessFailure(process);
        // A user who never had a crontab has no tasks.
        if (error.contains(QStringLiteral("no crontab for"), Qt::CaseInsensitive))
            return {};
        throw EError(QStringLiteral("Cannot read the scheduled tasks with \"") + Command() +
                     QStringLiteral(" -l\": ") + error);
    }
    QStringList lines = output.split(QLatin1Char('\n'));
    // The output's final line end leaves one empty piece. It is dropped so that each rewrite does
    // not add another blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TCrontab::WriteLines(const QStringList &lines) const {
    QProcess process;
    process.start(Command(), {QStringLiteral("-")});
    // Only the start is awaited here; the finish is checked after the input has been written and
    // closed.
    if (!process.waitForStarted(TimeoutMs))
        throw EError(QStringLiteral("Cannot write the scheduled tasks with \"") + Command() +
                     QStringLiteral(" -\": ") + process.errorString());
    // cron ignores a last line without its line end.
    process.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLocal8Bit());
    // crontab reads until end of input, so the channel is closed before waiting for the process to
    // finish.
    process.closeWriteChannel();
    if (!process.waitForFinished(TimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw EError(QStringLiteral("Cannot write the scheduled tasks with \"") + Command() +
                     QStringLiteral(" -\": ") + ProcessFailure(process));
}

QList<TScheduledTask> TCrontab::List() const {
    QList<TScheduledTask> tasks;
    for (const QString &line : ReadLines())
        if (const std::optional<TScheduledTask> task = ParseEntry(line))
            tasks.append(*task);
    return tasks;
}

void TCrontab::Add(const TScheduledTask &task) {
    // The name is checked after OneLine, so a name of only blanks or line ends is refused.
    if (OneLine(task.Name).isEmpty())
        throw EError(QStringLiteral("Please enter a task name."));
    if (task.BatchFile.isEmpty())
        throw EError(QStringLiteral("Please enter batch file name."));
    QStringList lines;
    for (const QString &line : ReadLines()) {
        const std::optional<TScheduledTask> own = ParseEntry(line);
        // A task of the program with the same one-line name is dropped and the new line appended,
        // so a replaced task moves to the end of the crontab.
        if (!own || own->Name != OneLine(task.Name))
            lines.append(line);
    }
    lines.append(EntryLine(task));
    WriteLines(lines);
}

void TCrontab::Remove(const QString &name) {
    QStringList lines;
    bool found = false;
    for (const QString &line : ReadLines()) {
        const std::optional<TScheduledTask> own = ParseEntry(line);
        // The stored name is compared with name as given, not passed through OneLine; every
        // matching line is removed.
        if (own && own->Name == name)
            found = true;
        else
            lines.append(line);
    }
    // When no task matched, nothing is written and the crontab stays untouched.
    if (found)
        WriteLines(lines);
}
