#pragma once

#include "source/UUniDBDictionary.h"

// DB2's catalog: schemas, the current schema, and keys and identity columns
// from syscat.COLUMNS.
class TDB2DBDictionary : public TUniDBDictionary {
public:
    // Keys (KEYSEQ above 0) and generated-by-default columns (GENERATED "D").
    void GetConstraints(const QString &schema, const QString &table, TTableInfo &info) override;
    // The name in double quotes, as DB2's metadata wants exact names.
    QString NormalizeName(const QString &name) const override;
    // sysibm.SYSSCHEMATA, else systables; errors only leave the list empty.
    QStringList GetSchemas() override;
    // The current schema; empty when the server does not say.
    QString GetDefaultSchema() override;

    // The statement GetConstraints runs; schema and table are written as
    // escaped string literals.
    QString ConstraintsSql(const QString &schema, const QString &table) const;
    static QString SchemasSql() { return QStringLiteral("select name from sysibm.SYSSCHEMATA"); }
    static QString FallbackSchemasSql() {
        return QStringLiteral("select distinct table_schema from systables");
    }
    static QString DefaultSchemaSql() {
        return QStringLiteral("select CURRENT schema from sysibm.sysdummy1");
    }

private:
    // The trimmed first column of every row of sql; errors give what was read.
    QStringList FirstColumn(const QString &sql);
};
