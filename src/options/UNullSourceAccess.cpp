#include "options/UNullSourceAccess.h"

#include "options/UNullSourceBinding.h"

QString TNullSourceAccess::QuoteName(const QString &name) {
    // A name that already holds a double quote was typed quoted by the user.
    if (name.contains(QLatin1Char('"')))
        return name;
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString TNullSourceAccess::QualifiedTableName(const QString &schema, const QString &table) {
    const QString quotedTable = QuoteName(table.trimmed());
    if (schema.trimmed().isEmpty())
        return quotedTable;
    return QuoteName(schema.trimmed()) + QLatin1Char('.') + quotedTable;
}

std::unique_ptr<TSourceBinding> TNullSourceAccess::NewBinding() {
    return std::make_unique<TNullSourceBinding>();
}
