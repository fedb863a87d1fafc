#pragma once

#include "source/UDBClassRegistry.h"

#include <QString>

#include <functional>
#include <memory>

class TDBConnection;
class TDBDictionary;
class TDBHelper;
class TDBLogonBase;
class TSqlExecutor;

// Everything the program does with the source database starts here: the
// factory owns the logon (and through it the one connection), the metadata
// dictionary and an SQL executor, and makes the classes that depend on the
// database kind by their qualified name ("U" + short kind + suffix + ".T" +
// short kind + suffix).
class TDBObjectFactory {
public:
    using TLogonCreator = std::function<std::unique_ptr<TDBLogonBase>(const QString &kind)>;

    // Makes the logon (CreateLogon), the kind's dictionary on its connection
    // and the executor.
    explicit TDBObjectFactory(const QString &kind);
    // The same with a logon already made (tests, tools).
    TDBObjectFactory(const QString &kind, std::unique_ptr<TDBLogonBase> logon);
    virtual ~TDBObjectFactory();
    TDBObjectFactory(const TDBObjectFactory &) = delete;
    TDBObjectFactory &operator=(const TDBObjectFactory &) = delete;

    virtual QString GetDBType() const { return FDBType; }
    virtual TDBDictionary *GetDictionary() const { return FDictionary.get(); }
    virtual TDBLogonBase *GetLogon() const { return FLogon.get(); }
    virtual TSqlExecutor *GetSqlExecutor() const { return FSqlExecutor.get(); }
    TDBConnection *Connection() const;

    // Naming rule: "Postgres", "MsSql", "Mysql", "Sqlite", "DBF" for names
    // containing "postgres", "sql server", "mysql", "sqlite", "dbf" (any
    // case); any other name unchanged ("DB2").
    static QString ShortName(const QString &kindOrProvider);
    // "U" + short name + suffix + "." + "T" + short name + suffix.
    static QString QualifiedClassName(const QString &kindOrProvider, const QString &suffix);
    // The provider name a new connection of a short name gets.
    static QString ProviderName(const QString &shortName);

    // A new object of the kind's class for suffix, made by name.
    template <class TBase>
    static std::unique_ptr<TBase> CreateByName(const QString &kind, const QString &suffix) {
        RegisterClasses();
        return TDBClassRegistry::Instance().Create<TBase>(QualifiedClassName(kind, suffix));
    }

    // A new, closed connection: no login prompt, the provider name of the kind.
    static std::unique_ptr<TDBConnection> CreateConnection(const QString &kind);
    static std::unique_ptr<TDBHelper> CreateDBHelper(const QString &kind);
    // The logon of the kind: the connections subsystem's, once it has set its
    // creator; until then a logon that only owns the connection.
    static std::unique_ptr<TDBLogonBase> CreateLogon(const QString &kind);
    static void SetLogonCreator(TLogonCreator creator);

    // Registers this subsystem's DB2 classes for creation by name (once).
    static void RegisterClasses();

private:
    QString FDBType;
    std::unique_ptr<TDBLogonBase> FLogon;
    std::unique_ptr<TDBDictionary> FDictionary;
    std::unique_ptr<TSqlExecutor> FSqlExecutor;
};
