/*
 * Gives the empty source side the real identifier dialect, so names quote and qualify the same way
 * with or without a database layer installed.
 */
#include "options/UNullSourceAccess.h"

#include "options/UNullSourceBinding.h"
#include "source/USqlIdentifier.h"

QString TNullSourceAccess::QuoteName(const QString &name) {
    return TSqlIdentifier::Quote(name);
}

// Both parts are trimmed first, and a blank schema gives the bare quoted table; schema " s " and
// table "t" give Quote("s") + "." + Quote("t").
QString TNullSourceAccess::QualifiedTableName(const QString &schema, const QString &table) {
    const QString quotedTable = QuoteName(table.trimmed());
    if (schema.trimmed().isEmpty())
        return quotedTable;
    return QuoteName(schema.trimmed()) + QLatin1Char('.') + quotedTable;
}

std::unique_ptr<TSourceBinding> TNullSourceAccess::NewBinding() {
    return std::make_unique<TNullSourceBinding>();
}
