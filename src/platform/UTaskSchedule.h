#pragma once

#include <QString>
#include <QTime>

#include <optional>

// When a scheduled task runs: every day, one day of the week or one day of
// the month, at a time of day. Written as the five time fields of a crontab
// line.
struct TTaskSchedule {
    enum class TKind { Daily, Weekly, Monthly };

    TKind Kind = TKind::Daily;
    QTime At = QTime(0, 0);
    // 1 (Monday) to 7 (Sunday), for weekly tasks.
    int DayOfWeek = 1;
    // 1 to 31, for monthly tasks; a month without that day is skipped, as cron does.
    int DayOfMonth = 1;

    // "minute hour day-of-month month day-of-week".
    QString CronFields() const;
    // The schedule of five time fields the program wrote; none for any other.
    static std::optional<TTaskSchedule> FromCronFields(const QString &fields);
    // "Daily at 02:30", "Weekly on Monday at 02:30", "Monthly on day 5 at 02:30".
    QString Description() const;

    bool operator==(const TTaskSchedule &other) const = default;
};
