// The DB2 stand-in answers through unixODBC with the wide-character calls and
// a DSN-less connection string, the road the data-access layer takes.
#include "support/TestEnv.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <sql.h>
#include <sqlext.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

// utf16() points into the QString's own buffer, so the pointer is valid only while that string
// lives unchanged; it is passed as SQLWCHAR, which unixODBC defines as a 16-bit unit.
const SQLWCHAR *Wide(const QString &text) {
    return reinterpret_cast<const SQLWCHAR *>(text.utf16());
}

// The diagnostic records of a handle, for failure messages.
QString Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    // state holds the five-character SQLSTATE plus a terminator, which is why only five units are
    // converted.
    QStringList lines;
    SQLWCHAR state[6];
    SQLWCHAR message[1024];
    SQLINTEGER nativeError = 0;
    SQLSMALLINT length = 0;
    // Records are numbered from 1; the loop ends at the first result other than SQL_SUCCESS, such
    // as SQL_NO_DATA after the last record.
    for (SQLSMALLINT i = 1; SQLGetDiagRecW(type, handle, i, state, &nativeError, message,
                                           SQLSMALLINT(std::size(message)), &length) == SQL_SUCCESS;
         ++i)
        lines << QString::fromUtf16(reinterpret_cast<const char16_t *>(state), 5) + QStringLiteral(": ") +
                     QString::fromUtf16(reinterpret_cast<const char16_t *>(message));
    return lines.join(QLatin1Char('\n'));
}

// Owns one ODBC handle.
class OdbcHandle {
public:
    // When allocation fails the handle is null, so the destructor frees nothing and later calls
    // receive a null handle.
    OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : FType(type) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &FHandle)))
            FHandle = SQL_NULL_HANDLE;
    }
    ~OdbcHandle() {
        if (FHandle != SQL_NULL_HANDLE)
            SQLFreeHandle(FType, FHandle);
    }
    // The source is left null so only one object frees the handle; NewEnvironment needs this
    // because it returns a named local.
    OdbcHandle(OdbcHandle &&other) noexcept
        : FType(other.FType), FHandle(std::exchange(other.FHandle, nullptr)) {}
    OdbcHandle(const OdbcHandle &) = delete;
    OdbcHandle &operator=(const OdbcHandle &) = delete;
    OdbcHandle &operator=(OdbcHandle &&) = delete;

    SQLHANDLE Get() const { return FHandle; }
    QString Errors() const { return Diagnostics(FType, FHandle); }

private:
    SQLSMALLINT FType;
    SQLHANDLE FHandle = SQL_NULL_HANDLE;
};

// A value in ODBC connection-string quoting. Braces only where the value
// needs them: psqlODBC keeps the braces of every value but the password.
QString Quoted(QString value) {
    // Braces are added only for a ';' or brace anywhere, or whitespace at either end: "db1" stays
    // bare, "a;b" becomes {a;b} and "a}b" becomes {a}}b}.
    static const QRegularExpression needsBraces(QStringLiteral("[;{}]|^\\s|\\s$"));
    if (!value.contains(needsBraces))
        return value;
    return QLatin1Char('{') + value.replace(QLatin1Char('}'), QStringLiteral("}}")) + QLatin1Char('}');
}

// An environment handle for ODBC 3, which must be declared before a
// connection handle is allocated from it.
OdbcHandle NewEnvironment() {
    OdbcHandle env(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    // The ODBC version must be set right after the environment is allocated, or allocating a
    // connection handle from it fails with a sequence error.
    SQLSetEnvAttr(env.Get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    return env;
}

QString ConnectionString(const QString &password) {
    // Every value goes through Quoted, the password included, so the driver always sees the same
    // quoting rules.
    return QStringLiteral("Driver=%1;Server=%2;Port=%3;Database=%4;Uid=%5;Pwd=%6;")
        .arg(Quoted(testenv::Env("TALLOWMERE_ODBC_DRIVER")), Quoted(testenv::Env("TALLOWMERE_PG_HOST")),
             Quoted(testenv::Env("TALLOWMERE_PG_PORT")), Quoted(testenv::Env("TALLOWMERE_PG_DATABASE")),
             Quoted(testenv::Env("TALLOWMERE_PG_USER")), Quoted(password));
}

// A connection to the stand-in, disconnected when it goes.
class OdbcConnection {
public:
    // The default password is read from the environment each time a connection is built without
    // one.
    explicit OdbcConnection(const QString &password = testenv::Env("TALLOWMERE_PG_PASSWORD")) {
        const QString text = ConnectionString(password);
        SQLSMALLINT outLength = 0;
        // text.size() counts UTF-16 units, the length wide calls expect; no completed string is
        // asked for, and SQL_DRIVER_NOPROMPT makes a bad string fail instead of prompting.
        FConnected = SQL_SUCCEEDED(SQLDriverConnectW(FDbc.Get(), nullptr, const_cast<SQLWCHAR *>(Wide(text)),
                                                     SQLSMALLINT(text.size()), nullptr, 0, &outLength,
                                                     SQL_DRIVER_NOPROMPT));
    }
    ~OdbcConnection() {
        if (FConnected)
            SQLDisconnect(FDbc.Get());
    }
    OdbcConnection(const OdbcConnection &) = delete;
    OdbcConnection &operator=(const OdbcConnection &) = delete;

    bool Connected() const { return FConnected; }
    QString Errors() const { return FDbc.Errors(); }
    SQLHANDLE Handle() const { return FDbc.Get(); }

private:
    // FEnv is declared before FDbc so it is built first and can be FDbc's parent; members are
    // destroyed in reverse, so the connection handle is freed before the environment, after the
    // destructor body has disconnected.
    OdbcHandle FEnv = NewEnvironment();
    OdbcHandle FDbc{SQL_HANDLE_DBC, FEnv.Get()};
    bool FConnected = false;
};

using Row = std::vector<std::optional<QString>>;

// Runs a statement and reads every row as wide text (NULL as no value).
std::vector<Row> Query(const OdbcConnection &connection, const QString &sql, QString *error) {
    // The statement handle is freed when Query returns, which also closes its cursor.
    OdbcHandle statement(SQL_HANDLE_STMT, connection.Handle());
    std::vector<Row> rows;
    if (!SQL_SUCCEEDED(SQLExecDirectW(statement.Get(), const_cast<SQLWCHAR *>(Wide(sql)), SQL_NTS))) {
        *error = statement.Errors();
        return rows;
    }
    SQLSMALLINT columns = 0;
    SQLNumResultCols(statement.Get(), &columns);
    while (SQL_SUCCEEDED(SQLFetch(statement.Get()))) {
        Row row;
        for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c) {
            SQLWCHAR buffer[512];
            SQLLEN indicator = 0;
            // The buffer length is given in bytes (1024 here, 512 wide characters), as SQLGetData
            // expects for SQL_C_WCHAR.
            SQLGetData(statement.Get(), c, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
            // A NULL column becomes an empty optional, which stays distinct from an empty string.
            if (indicator == SQL_NULL_DATA)
                row.emplace_back();
            else
                row.emplace_back(QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer)));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

TEST(OdbcSmoke, StandInAnswersTheKeyAndIdentityCatalogQuery) {
    TM_REQUIRE_SERVICE("TALLOWMERE_PG_PORT");
    OdbcConnection connection;
    ASSERT_TRUE(connection.Connected()) << connection.Errors().toStdString();

    QString error;
    const auto rows = Query(connection,
                            QStringLiteral("SELECT COLNAME, KEYSEQ, GENERATED FROM syscat.COLUMNS WHERE "
                                           "tabschema='TALLOW' and tabname='EMPLOYEE' ORDER BY COLNO"),
                            &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], (Row{QStringLiteral("EMPNO"), QStringLiteral("1"), QStringLiteral("D")}));
    // The second column is outside the key, so KEYSEQ comes back as NULL and GENERATED as a single
    // blank, not as an empty string.
    EXPECT_EQ(rows[1], (Row{QStringLiteral("FIRSTNME"), std::nullopt, QStringLiteral(" ")}));
}

TEST(OdbcSmoke, NonAsciiTextSurvivesTheWideCalls) {
    TM_REQUIRE_SERVICE("TALLOWMERE_PG_PORT");
    OdbcConnection connection;
    ASSERT_TRUE(connection.Connected()) << connection.Errors().toStdString();

    QString error;
    const auto rows = Query(
        connection,
        QStringLiteral("select \"FIRSTNME\", \"LASTNAME\" from \"TALLOW\".\"EMPLOYEE\" where \"EMPNO\" = 40"),
        &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), 1u);
    // The accented names match only if both the statement and the fetched text pass through the
    // wide calls without being narrowed.
    EXPECT_EQ(rows[0], (Row{QStringLiteral("JOSÉ"), QStringLiteral("MÜLLER")}));
}

TEST(OdbcSmoke, WrongPasswordIsRefused) {
    TM_REQUIRE_SERVICE("TALLOWMERE_PG_PORT");
    OdbcConnection connection(QStringLiteral("not-the-password"));
    EXPECT_FALSE(connection.Connected());
    // The reason is read from the connection handle's diagnostic records, where the driver puts
    // the refused login.
    EXPECT_TRUE(connection.Errors().contains(QStringLiteral("password"), Qt::CaseInsensitive))
        << connection.Errors().toStdString();
}

} // namespace
