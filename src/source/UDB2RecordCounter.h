#pragma once

#include <QString>

#include <memory>

class TDBConnection;
class TDBQuery;

// Knows the DB2 server's version and counts the rows of a statement with a
// count statement of its own.
class TDB2RecordCounter {
public:
    TDB2RecordCounter();
    ~TDB2RecordCounter();
    TDB2RecordCounter(const TDB2RecordCounter &) = delete;
    TDB2RecordCounter &operator=(const TDB2RecordCounter &) = delete;

    void SetConnection(TDBConnection *connection);
    // Empty until the server answered.
    const QString &VersionNumber() const { return FVersionNumber; }
    // True when the server's version number begins with "6"; a server that
    // does not answer counts as not version 6 and is asked again next time.
    bool IsVersion6();
    static QString VersionSql();
    // The rows of sql by "select count(1) from (" + sql + ")"; -1 (unknown)
    // when the count fails, so that a failed count never reads as "no rows".
    qint64 Count(const QString &sql);
    static QString CountSql(const QString &sql);

private:
    std::unique_ptr<TDBQuery> FQuery;
    QString FVersionNumber;
};
