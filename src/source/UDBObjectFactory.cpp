/*
 * Builds and owns the objects of one database kind. The constructor takes a logon, either from the
 * creator set by SetLogonCreator or a plain base logon. It then makes the dictionary by class name
 * from the connection's provider and hands it that connection, then makes the executor on the same
 * connection. The destructor frees them in the reverse order. Every creation by name first runs
 * RegisterClasses, which fills the registry once with the DB2 classes.
 */
#include "source/UDBObjectFactory.h"

#include "dal/UDBConnection.h"
#include "parsing/UDB2DateFormatParser.h"
#include "source/UDB2DBDictionary.h"
#include "source/UDB2DBHelper.h"
#include "source/UDB2Reader.h"
#include "source/UDBLogonBase.h"
#include "source/UUniSqlExecutor.h"

namespace {

// A function-local static holds the creator; it stays empty until SetLogonCreator, so CreateLogon
// falls back to the base logon.
TDBObjectFactory::TLogonCreator &LogonCreator() {
    static TDBObjectFactory::TLogonCreator creator;
    return creator;
}

} // namespace

TDBObjectFactory::TDBObjectFactory(const QString &kind) : TDBObjectFactory(kind, CreateLogon(kind)) {}

TDBObjectFactory::TDBObjectFactory(const QString &kind, std::unique_ptr<TDBLogonBase> logon)
    : FDBType(kind), FLogon(std::move(logon)) {
    // The class is picked from the connection's provider name, not the kind string. Example: kind
    // "postgres" gives provider "PostgreSQL", so the name is
    // "UPostgresDBDictionary.TPostgresDBDictionary". This needs FLogon already set, which the
    // initializer list does.
    FDictionary = CreateByName<TDBDictionary>(Connection()->ProviderName(), QStringLiteral("DBDictionary"));
    FDictionary->SetConnection(Connection());
    FSqlExecutor = std::make_unique<TUniSqlExecutor>(Connection());
}

// The executor and the dictionary use the logon's connection: they go first.
TDBObjectFactory::~TDBObjectFactory() {
    FSqlExecutor.reset();
    FDictionary.reset();
    FLogon.reset();
}

TDBConnection *TDBObjectFactory::Connection() const {
    return FLogon ? FLogon->Connection() : nullptr;
}

// Tests run in this order on the lower-cased text, so "Microsoft SQL Server" gives "MsSql".
// "MySQL" does not match "sql server" and gives "Mysql".
QString TDBObjectFactory::ShortName(const QString &kindOrProvider) {
    const QString lower = kindOrProvider.toLower();
    if (lower.contains(QStringLiteral("postgres")))
        return QStringLiteral("Postgres");
    if (lower.contains(QStringLiteral("sql server")))
        return QStringLiteral("MsSql");
    if (lower.contains(QStringLiteral("mysql")))
        return QStringLiteral("Mysql");
    if (lower.contains(QStringLiteral("sqlite")))
        return QStringLiteral("Sqlite");
    if (lower.contains(QStringLiteral("dbf")))
        return QStringLiteral("DBF");
    return kindOrProvider;
}

// Example: "DB2" with suffix "DBHelper" gives "UDB2DBHelper.TDB2DBHelper".
QString TDBObjectFactory::QualifiedClassName(const QString &kindOrProvider, const QString &suffix) {
    const QString name = ShortName(kindOrProvider) + suffix;
    return u'U' + name + QStringLiteral(".T") + name;
}

// The reverse of ShortName for four kinds. "DBF", "DB2" and any other name come back unchanged.
QString TDBObjectFactory::ProviderName(const QString &shortName) {
    if (shortName == u"MsSql")
        return QStringLiteral("SQL Server");
    if (shortName == u"Mysql")
        return QStringLiteral("MySQL");
    if (shortName == u"Postgres")
        return QStringLiteral("PostgreSQL");
    if (shortName == u"Sqlite")
        return QStringLiteral("SQLite");
    return shortName;
}

// Passing the kind through ShortName and then ProviderName gives one spelling per kind: "postgres"
// becomes "Postgres", then "PostgreSQL".
std::unique_ptr<TDBConnection> TDBObjectFactory::CreateConnection(const QString &kind) {
    auto connection = std::make_unique<TDBConnection>();
    connection->SetLoginPrompt(false);
    connection->SetProviderName(ProviderName(ShortName(kind)));
    return connection;
}

std::unique_ptr<TDBHelper> TDBObjectFactory::CreateDBHelper(const QString &kind) {
    return CreateByName<TDBHelper>(kind, QStringLiteral("DBHelper"));
}

std::unique_ptr<TDBLogonBase> TDBObjectFactory::CreateLogon(const QString &kind) {
    if (LogonCreator())
        return LogonCreator()(kind);
    return std::make_unique<TDBLogonBase>(kind);
}

void TDBObjectFactory::SetLogonCreator(TLogonCreator creator) {
    LogonCreator() = std::move(creator);
}

void TDBObjectFactory::RegisterClasses() {
    // The lambda initialises a static, so registration runs once per process, even with concurrent
    // first calls. Later calls do nothing.
    static const bool registered = [] {
        TDBClassRegistry &registry = TDBClassRegistry::Instance();
        registry.Register<TDB2DBHelper, TDBHelper>(QStringLiteral("TDB2DBHelper"));
        registry.Register<TDB2DBDictionary, TDBDictionary>(QStringLiteral("TDB2DBDictionary"));
        registry.Register<TDB2Reader, TUniDBReader>(QStringLiteral("TDB2Reader"));
        registry.Register<TDB2DateFormatParser, TDateFormatParser>(QStringLiteral("TDB2DateFormatParser"));
        return true;
    }();
    (void)registered;
}
