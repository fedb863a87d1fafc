/*
 * Works with the driver manager's list of drivers and with connection templates. Installed
 * enumerates registered drivers through an environment handle of its own. TemplateFor builds a
 * template that names a driver in braces, and DriverOf reads the name back, undoing the brace
 * escaping TemplateFor applies. MissingDriverAdvice turns a driver-load failure into advice for
 * the user, listing the names Installed found when given them.
 */
#include "dal/UOdbcDrivers.h"

#include "dal/UConnectionString.h"
#include "dal/UOdbcText.h"

#include <sqlext.h>

QStringList TOdbcDrivers::Installed() {
    QStringList drivers;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return drivers;
    // The ODBC version must be set on a new environment before other calls use it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLWCHAR name[512];
    SQLWCHAR attributes[2048];
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    // SQL_FETCH_FIRST starts the list and SQL_FETCH_NEXT continues it. SQL_NO_DATA after the last
    // driver, or any error, fails SQL_SUCCEEDED and ends the loop.
    for (;;) {
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT attributesLength = 0;
        const SQLRETURN rc = SQLDriversW(env, direction, name, SQLSMALLINT(std::size(name)), &nameLength,
                                         attributes, SQLSMALLINT(std::size(attributes)), &attributesLength);
        if (!SQL_SUCCEEDED(rc))
            break;
        // nameLength is the full name length and can exceed the buffer when the name was
        // truncated; the cap keeps the read within name, short of its terminator (511 units).
        const QString driver =
            TOdbcText::FromSql(name, qMin<qsizetype>(nameLength, qsizetype(std::size(name)) - 1));
        // Empty and repeated names are dropped; the first occurrence keeps its place.
        if (!driver.isEmpty() && !drivers.contains(driver))
            drivers.append(driver);
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return drivers;
}

QString TOdbcDrivers::TemplateFor(const QString &driver) {
    // A '}' inside the name is doubled so the braced value ends at the right brace: "A}B" becomes
    // "DRIVER={A}}B};".
    const QString named = QStringLiteral("DRIVER={") + QString(driver).replace(u'}', QStringLiteral("}}")) +
                          QStringLiteral("};");
    // Any name containing "postgres" in any case, e.g. "PostgreSQL Unicode", gets the PostgreSQL
    // keywords.
    if (driver.contains(QLatin1String("postgres"), Qt::CaseInsensitive))
        return named +
               QStringLiteral("SERVER=%host%;PORT=%port%;DATABASE=%database%;UID=%user%;PWD=%password%;"
                              "UseDeclareFetch=1;Fetch=10000");
    QString ibm = TConnectionString::BuiltInTemplate();
    // Every "DRIVER=%driver%;" in the built-in template becomes the named driver; a template
    // without that text is returned as it is.
    return ibm.replace(QStringLiteral("DRIVER=%driver%;"), named);
}

QString TOdbcDrivers::DriverOf(const QString &templ) {
    const qsizetype at = templ.indexOf(QLatin1String("DRIVER="), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    // 7 is the length of "DRIVER=", which is matched in any case, so "driver=" counts too.
    QString value = templ.mid(at + 7);
    if (value.startsWith(u'{')) {
        QString driver;
        for (qsizetype i = 1; i < value.size(); ++i) {
            if (value[i] == u'}') {
                // "}}" reads as one '}', and a single '}' ends the name: "DRIVER={A}}B};X" gives
                // "A}B". Without a closing brace the rest of the template is the name.
                if (i + 1 < value.size() && value[i + 1] == u'}') {
                    driver += u'}';
                    ++i;
                    continue;
                }
                break;
            }
            driver += value[i];
        }
        return driver;
    }
    // An unbraced value runs to the next ';' and is trimmed: "DRIVER=Db2 ;UID=u" gives "Db2".
    value = value.section(u';', 0, 0).trimmed();
    return value.compare(QLatin1String("%driver%"), Qt::CaseInsensitive) == 0 ? IbmDriver : value;
}

QString TOdbcDrivers::MissingDriverAdvice(const QString &message, const QString &sqlState,
                                          const QStringList &installed) {
    // A load failure is recognised by the driver manager's wording in the message or by SQLSTATE
    // IM002 or IM003; any other failure gives empty advice.
    const bool missing = message.contains(QLatin1String("Can't open lib"), Qt::CaseInsensitive) ||
                         message.contains(QLatin1String("file not found"), Qt::CaseInsensitive) ||
                         sqlState == QLatin1String("IM002") || sqlState == QLatin1String("IM003");
    if (!missing)
        return {};
    QString advice =
        QStringLiteral("The ODBC driver of the connection is not installed or not registered with "
                       "unixODBC. Choose an installed driver under \"ODBC Driver\" in the DB2 "
                       "logon window, or set the connection template in config.ini, section [DB2], "
                       "key ConnectionString (docs/command-line.md).");
    if (installed.isEmpty())
        advice += QStringLiteral(" unixODBC knows no driver yet: install IBM's DB2 ODBC/CLI driver (or the "
                                 "driver of your database) and register it in odbcinst.ini.");
    else
        advice += QStringLiteral(" Drivers unixODBC knows: ") + installed.join(QStringLiteral(", ")) +
                  QLatin1Char('.');
    return advice;
}
