#pragma once

#include "platform/UTaskSchedule.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One task the program scheduled: a name the user chose, when it runs and
// the batch file it starts.
struct TScheduledTask {
    QString Name;
    TTaskSchedule Schedule;
    QString BatchFile;

    bool operator==(const TScheduledTask &other) const = default;
};

// The scheduled tasks of the current user, kept in the user's crontab. The
// program's own lines carry the mark " # Tallowmere task: <name>" at their
// end; every other line of the crontab is written back exactly as it was.
// The crontab command is "crontab" unless the environment variable
// TALLOWMERE_CRONTAB names another (tests name a fake one).
class TCrontab {
public:
    static inline const QString Marker = QStringLiteral(" # Tallowmere task: ");

    // The program's tasks, in the order of the crontab.
    QList<TScheduledTask> List() const;
    // Adds the task, replacing a task of the program with the same name.
    void Add(const TScheduledTask &task);
    // Removes the program's task of that name; other lines stay.
    void Remove(const QString &name);

    static QString Command();
    // The crontab line of a task.
    static QString EntryLine(const TScheduledTask &task);
    // The task of a line the program wrote; none for any other line.
    static std::optional<TScheduledTask> ParseEntry(const QString &line);

    // The whole crontab; empty when the user has none.
    QStringList ReadLines() const;
    void WriteLines(const QStringList &lines) const;
};
