#pragma once

#include "options/USourceBinding.h"

#include <QString>
#include <QStringList>
#include <memory>

// The DB2 side as the option objects see it: the dictionary of the connected
// database, its SQL dialect and the making of a source binding. The DB2 layer
// installs its own implementation at start-up; until then (and in tests that
// need no database) a substitute answers with empty lists and readers that
// deliver no rows.
class TSourceAccess {
public:
    virtual ~TSourceAccess() = default;

    virtual QString DefaultSchema() = 0;
    // The schemas of the connected database; none when the side cannot list them.
    virtual QStringList SchemaNames() { return {}; }
    virtual QStringList TableNames(const QString &schema) = 0;
    virtual QStringList ViewNames(const QString &schema) = 0;
    // The name of the connected DB2 database.
    virtual QString DatabaseName() = 0;

    // The dialect: a quoted identifier and a qualified table name.
    virtual QString QuoteName(const QString &name) = 0;
    virtual QString QualifiedTableName(const QString &schema, const QString &table) = 0;

    virtual std::unique_ptr<TSourceBinding> NewBinding() = 0;

    // The process-wide access; the substitute until SetCurrent installs another.
    static TSourceAccess &Current();
    // Not owned; nullptr restores the substitute.
    static void SetCurrent(TSourceAccess *access);
};
