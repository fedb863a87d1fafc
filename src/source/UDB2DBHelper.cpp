/*
 * Supplies DB2 SQL text to the general helper: name quoting, a current-time probe, row limiting,
 * and whether a query's record count may be used.
 */
#include "source/UDB2DBHelper.h"

#include "source/UDB2RecordCounter.h"
#include "source/USqlIdentifier.h"

QString TDB2DBHelper::QuoteName(const QString &name) const {
    return TSqlIdentifier::Quote(name);
}

QString TDB2DBHelper::CurrentTimeSql() const {
    return QStringLiteral("select current time from (values 1) as test");
}

QString TDB2DBHelper::LimitRows(const QString &sql, int count) const {
    return sql + QStringLiteral(" fetch first ") + QString::number(count) + QStringLiteral(" rows only");
}

bool TDB2DBHelper::CanUseRecordCount(TDBConnection *connection, const QString & /*sql*/) const {
    // A fresh counter is built on each call, so the server's version is queried every time.
    TDB2RecordCounter counter;
    counter.SetConnection(connection);
    return !counter.IsVersion6();
}
