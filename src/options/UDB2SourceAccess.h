#pragma once

#include "options/USourceAccess.h"

class TDBObjectFactory;
class TDBConvertObjectFactory;
class TDBHelper;

// The DB2 side over the DB2 object factory (dictionary, connection and the
// dialect object made by the name "DBHelper") and the convert object factory
// that makes database readers.
class TDB2SourceAccess : public TSourceAccess {
public:
    TDB2SourceAccess(TDBObjectFactory &database, const TDBConvertObjectFactory &readers);
    ~TDB2SourceAccess() override;

    QString DefaultSchema() override;
    QStringList SchemaNames() override;
    QStringList TableNames(const QString &schema) override;
    QStringList ViewNames(const QString &schema) override;
    QString DatabaseName() override;
    QString QuoteName(const QString &name) override;
    QString QualifiedTableName(const QString &schema, const QString &table) override;
    std::unique_ptr<TSourceBinding> NewBinding() override;

private:
    TDBObjectFactory &FDatabase;
    const TDBConvertObjectFactory &FReaders;
    std::unique_ptr<TDBHelper> FHelper;
};
