#pragma once

#include "options/USourceAccess.h"

// The DB2 side while no DB2 layer is installed: no schemas, tables or views,
// no database name, sources that deliver no rows; the dialect quotes as DB2 does.
class TNullSourceAccess : public TSourceAccess {
public:
    QString DefaultSchema() override { return {}; }
    QStringList TableNames(const QString &) override { return {}; }
    QStringList ViewNames(const QString &) override { return {}; }
    QString DatabaseName() override { return {}; }
    QString QuoteName(const QString &name) override;
    QString QualifiedTableName(const QString &schema, const QString &table) override;
    std::unique_ptr<TSourceBinding> NewBinding() override;
};
