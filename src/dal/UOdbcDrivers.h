#pragma once

#include <QString>
#include <QStringList>

// The ODBC drivers the driver manager (unixODBC) knows, a connection template
// for each, and what to tell a user whose connection names a driver that is
// not there.
class TOdbcDrivers {
public:
    // IBM's usual name for its DB2 ODBC/CLI driver.
    static inline const QString IbmDriver = QStringLiteral("IBM DB2 ODBC DRIVER");

    // The driver names registered with the driver manager (odbcinst.ini), in
    // its order; empty when it knows none.
    static QStringList Installed();
    // A connection template for a driver: the PostgreSQL driver's own
    // keywords (streaming rows instead of holding the whole result) for a
    // PostgreSQL driver, IBM's keywords for any other.
    static QString TemplateFor(const QString &driver);
    // The driver a template names with DRIVER=, without braces; IbmDriver
    // for a template that leaves it to the placeholder %driver%.
    static QString DriverOf(const QString &templ);
    // What to do when a connection failed because its driver could not be
    // loaded or found; empty for any other failure.
    static QString MissingDriverAdvice(const QString &message, const QString &sqlState,
                                       const QStringList &installed);
};
