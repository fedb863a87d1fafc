/*
 * Default dialect for the helper: names unquoted, SQL unchanged by a row limit, and the record
 * count always trusted. Both name builders go through the virtual QuoteName, so a descendant that
 * quotes changes them too.
 */
#include "source/UDBHelper.h"

QString TDBHelper::EscapeString(const QString &text) const {
    QString escaped = text;
    return escaped.replace(QStringLiteral("'"), QStringLiteral("''"));
}

QString TDBHelper::LimitRows(const QString &sql, int /*count*/) const {
    return sql;
}

bool TDBHelper::CanUseRecordCount(TDBConnection * /*connection*/, const QString & /*sql*/) const {
    return true;
}

// Example: schema " s " and table "t" give QuoteName("s") + "." + QuoteName("t"); a blank schema
// gives the quoted table alone.
QString TDBHelper::QualifiedName(const QString &schema, const QString &table) const {
    const QString quotedTable = QuoteName(table.trimmed());
    const QString trimmedSchema = schema.trimmed();
    if (trimmedSchema.isEmpty())
        return quotedTable;
    return QuoteName(trimmedSchema) + u'.' + quotedTable;
}

QString TDBHelper::QuotedNameList(const QStringList &names) const {
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString &name : names)
        quoted << QuoteName(name);
    return quoted.join(u',');
}
