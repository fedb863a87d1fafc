/*
 * Answers the source-side questions of the option objects for a DB2 database. Catalogue lookups go
 * to the object factory's dictionary on each call. Name quoting goes to a dialect helper created
 * once for the factory's database type. NewBinding hands the same two factories to a fresh binding
 * for each source.
 */
#include "options/UDB2SourceAccess.h"

#include "dal/UDBConnection.h"
#include "options/UDB2SourceBinding.h"
#include "source/UDBDictionary.h"
#include "source/UDBHelper.h"
#include "source/UDBObjectFactory.h"

TDB2SourceAccess::TDB2SourceAccess(TDBObjectFactory &database, const TDBConvertObjectFactory &readers)
    : FDatabase(database), FReaders(readers),
      FHelper(TDBObjectFactory::CreateByName<TDBHelper>(database.GetDBType(), QStringLiteral("DBHelper"))) {}

TDB2SourceAccess::~TDB2SourceAccess() = default;

QString TDB2SourceAccess::DefaultSchema() {
    return FDatabase.GetDictionary()->GetDefaultSchema();
}

QStringList TDB2SourceAccess::SchemaNames() {
    return FDatabase.GetDictionary()->GetSchemas();
}

QStringList TDB2SourceAccess::TableNames(const QString &schema) {
    return FDatabase.GetDictionary()->GetTables(schema);
}

QStringList TDB2SourceAccess::ViewNames(const QString &schema) {
    return FDatabase.GetDictionary()->GetViews(schema);
}

QString TDB2SourceAccess::DatabaseName() {
    const TDBConnection *connection = FDatabase.Connection();
    // Without a connection the answer is an empty name rather than an error.
    return connection != nullptr ? connection->Database() : QString();
}

QString TDB2SourceAccess::QuoteName(const QString &name) {
    return FHelper->QuoteName(name);
}

QString TDB2SourceAccess::QualifiedTableName(const QString &schema, const QString &table) {
    return FHelper->QualifiedName(schema, table);
}

// Each call returns a new, separate binding that the caller owns.
std::unique_ptr<TSourceBinding> TDB2SourceAccess::NewBinding() {
    return std::make_unique<TDB2SourceBinding>(FDatabase, FReaders);
}
