#pragma once

#include <QString>
#include <QStringList>

class TDBConnection;

// The SQL that depends on the database product: quoting of names, the row
// limit of a sample read, the statement that tests a connection, and whether
// the data-access layer's record count can be trusted. The base class speaks
// no dialect; each database kind has its descendant.
class TDBHelper {
public:
    TDBHelper() = default;
    virtual ~TDBHelper() = default;
    TDBHelper(const TDBHelper &) = delete;
    TDBHelper &operator=(const TDBHelper &) = delete;

    virtual QString QuoteName(const QString &name) const { return name; }
    // Every "'" doubled.
    virtual QString EscapeString(const QString &text) const;
    virtual QString CurrentTimeSql() const { return {}; }
    virtual QString LimitRows(const QString &sql, int count) const;
    virtual bool CanUseRecordCount(TDBConnection *connection, const QString &sql) const;

    // QuoteName of the trimmed table, after QuoteName of the trimmed schema and
    // "." when the schema is not blank.
    QString QualifiedName(const QString &schema, const QString &table) const;
    // QuoteName of every name, joined by ",".
    QString QuotedNameList(const QStringList &names) const;
};
