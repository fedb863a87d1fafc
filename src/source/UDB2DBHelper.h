#pragma once

#include "source/UDBHelper.h"

// DB2's dialect.
class TDB2DBHelper : public TDBHelper {
public:
    // The name in double quotes, unless it already holds a double quote.
    QString QuoteName(const QString &name) const override;
    QString CurrentTimeSql() const override;
    // sql + " fetch first " + count + " rows only".
    QString LimitRows(const QString &sql, int count) const override;
    // False for a version 6 server, whose record count cannot be trusted.
    bool CanUseRecordCount(TDBConnection *connection, const QString &sql) const override;
};
