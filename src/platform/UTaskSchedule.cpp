/*
 * Converts a schedule to and from the five time fields of a crontab line and renders it as English
 * text; FromCronFields accepts only daily, single-weekday and single-day-of-month lines whose
 * month field is "*".
 */
#include "platform/UTaskSchedule.h"

#include <QLocale>
#include <QStringList>

QString TTaskSchedule::CronFields() const {
    // The minute comes first: 02:30 gives "30 2".
    const QString time = QString::number(At.minute()) + QLatin1Char(' ') + QString::number(At.hour());
    switch (Kind) {
    case TKind::Weekly:
        // cron counts Sunday as 0.
        return time + QStringLiteral(" * * ") + QString::number(DayOfWeek % 7);
    case TKind::Monthly:
        // Day 5 at 02:30 gives "30 2 5 * *".
        return time + QLatin1Char(' ') + QString::number(DayOfMonth) + QStringLiteral(" * *");
    case TKind::Daily:
        break;
    }
    return time + QStringLiteral(" * * *");
}

std::optional<TTaskSchedule> TTaskSchedule::FromCronFields(const QString &fields) {
    const QStringList parts = fields.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 5 || parts[3] != u"*")
        return std::nullopt;
    bool minuteOk = false;
    bool hourOk = false;
    TTaskSchedule schedule;
    // The hour is field 1 and the minute field 0; a list or range such as "1-5" fails toInt, which
    // rejects the line.
    schedule.At = QTime(parts[1].toInt(&hourOk), parts[0].toInt(&minuteOk));
    if (!minuteOk || !hourOk || !schedule.At.isValid())
        return std::nullopt;
    const bool anyDay = parts[2] == u"*";
    const bool anyWeekday = parts[4] == u"*";
    bool ok = true;
    if (anyDay && anyWeekday) {
        schedule.Kind = TKind::Daily;
    } else if (anyDay) {
        schedule.Kind = TKind::Weekly;
        const int day = parts[4].toInt(&ok);
        // Both 0 and 7 mean Sunday in cron; either one is stored as 7.
        schedule.DayOfWeek = day == 0 ? 7 : day;
        ok = ok && day >= 0 && day <= 7;
    } else if (anyWeekday) {
        schedule.Kind = TKind::Monthly;
        schedule.DayOfMonth = parts[2].toInt(&ok);
        ok = ok && schedule.DayOfMonth >= 1 && schedule.DayOfMonth <= 31;
    } else {
        // A day of the month and a weekday given together are rejected.
        ok = false;
    }
    if (!ok)
        return std::nullopt;
    return schedule;
}

QString TTaskSchedule::Description() const {
    const QString at = QStringLiteral(" at ") + At.toString(QStringLiteral("HH:mm"));
    switch (Kind) {
    case TKind::Weekly:
        // dayName counts 1 as Monday, which matches DayOfWeek.
        return QStringLiteral("Weekly on ") + QLocale(QLocale::English).dayName(DayOfWeek) + at;
    case TKind::Monthly:
        return QStringLiteral("Monthly on day ") + QString::number(DayOfMonth) + at;
    case TKind::Daily:
        break;
    }
    return QStringLiteral("Daily") + at;
}
