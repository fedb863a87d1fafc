/*
 * Reads DB2's catalog through queries on the dictionary's connection. GetConstraints marks each
 * column of syscat.COLUMNS as a key or not and as generated or not. GetSchemas and
 * GetDefaultSchema take the first column of small catalog statements. FirstColumn swallows EError,
 * so a failed statement gives an empty or partial list.
 */
#include "source/UDB2DBDictionary.h"

#include "dal/UDBQuery.h"
#include "log/ULog.h"
#include "platform/UExceptions.h"
#include "source/UNameValueList.h"

// Catalog restrictions take a name holding a quote as it is, as they always did.
QString TDB2DBDictionary::NormalizeName(const QString &name) const {
    return name.contains(u'"') ? name : Helper().QuoteName(name);
}

// Schema and table go in as escaped string literals, not quoted names. An empty schema drops the
// tabschema test, so a table of that name is matched in every schema.
QString TDB2DBDictionary::ConstraintsSql(const QString &schema, const QString &table) const {
    QString sql = QStringLiteral("SELECT COLNAME, KEYSEQ, GENERATED FROM syscat.COLUMNS WHERE ");
    if (!schema.isEmpty())
        sql += QStringLiteral("tabschema='") + Helper().EscapeString(schema) + QStringLiteral("' and ");
    sql += QStringLiteral("tabname='") + Helper().EscapeString(table) + QStringLiteral("' ") +
           QStringLiteral("ORDER BY COLNO");
    return sql;
}

void TDB2DBDictionary::GetConstraints(const QString &schema, const QString &table, TTableInfo &info) {
    TLog::GetLogger().Info(QStringLiteral("TDB2DBDictionary.GetConstraints: ") + schema + u'.' + table);
    TDBQuery query(Connection());
    query.SetSql(ConstraintsSql(schema, table));
    query.Open();
    // These two are looked up by name, while COLNAME is read by position 0, which the SELECT list
    // fixes.
    const int keySeq = query.FieldIndex(QStringLiteral("KEYSEQ"));
    const int generated = query.FieldIndex(QStringLiteral("GENERATED"));
    for (; !query.Eof(); query.Next()) {
        const QString column = query.FieldText(0);
        // Any KEYSEQ above zero marks a key column. A blank or non-numeric KEYSEQ converts to 0,
        // so that column is not a key. Flags are written as "-1" for yes and "0" for no.
        const bool key = query.FieldText(keySeq).trimmed().toInt() > 0;
        TNameValueList::SetValue(info.KeyColumns, column, key ? QStringLiteral("-1") : QStringLiteral("0"));
        TNameValueList::SetValue(info.GeneratedColumns, column,
                                 query.FieldText(generated) == u"D" ? QStringLiteral("-1")
                                                                    : QStringLiteral("0"));
    }
}

QStringList TDB2DBDictionary::FirstColumn(const QString &sql) {
    QStringList values;
    try {
        TDBQuery query(Connection());
        query.SetSql(sql);
        query.Open();
        for (; !query.Eof(); query.Next())
            values << query.FieldText(0).trimmed();
    } catch (const EError &) {
    }
    return values;
}

QStringList TDB2DBDictionary::GetSchemas() {
    // The fallback runs only on an empty result, which is also what FirstColumn returns when the
    // first statement fails.
    QStringList schemas = FirstColumn(SchemasSql());
    if (schemas.isEmpty())
        schemas = FirstColumn(FallbackSchemasSql());
    return schemas;
}

QString TDB2DBDictionary::GetDefaultSchema() {
    const QStringList values = FirstColumn(DefaultSchemaSql());
    return values.isEmpty() ? QString() : values.first();
}
