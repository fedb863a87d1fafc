#include "dal/UDBConnection.h"

#include "dal/UConnectionString.h"
#include "dal/UDatabaseError.h"
#include "dal/UOdbcDrivers.h"
#include "dal/UOdbcText.h"
#include "platform/USettingsStore.h"

#include <QElapsedTimer>

#include <algorithm>

#include <sqlext.h>

TDBConnection::TDBConnection() = default;

TDBConnection::~TDBConnection() {
    Close();
}

QString TDBConnection::SpecificOption(const QString &name) const {
    for (auto it = FSpecificOptions.cbegin(); it != FSpecificOptions.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

void TDBConnection::SetSpecificOption(const QString &name, const QString &value) {
    for (auto it = FSpecificOptions.begin(); it != FSpecificOptions.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return;
        }
    FSpecificOptions.insert(name, value);
}

bool TDBConnection::UseUnicode() const {
    const QString value = SpecificOption(QStringLiteral("UseUnicode")).trimmed().toLower();
    return value == u"true" || value == u"1" || value == u"-1";
}

// The DB2 driver is the one in the CLI driver folder the user configured, else
// the one registered with the driver manager under IBM's usual name.
QString TDBConnection::DriverName() const {
    const QString folder = TSettingsStore(QStringLiteral("Software\\Corvinex\\DB2List"))
                               .ReadString(QStringLiteral("CLIDriverFolder"));
    if (!folder.trimmed().isEmpty())
        return folder.trimmed() + QStringLiteral("/lib/libdb2o.so");
    return TOdbcDrivers::IbmDriver;
}

QString TDBConnection::ConnectionString() const {
    TConnectionString::TValues values;
    values.Driver = DriverName();
    values.Host = FServer;
    values.Port = FPort > 0 ? QString::number(FPort) : QString();
    values.Database = FDatabase;
    values.User = FUsername;
    values.Password = FPassword;
    values.Protocol = FProtocol;
    return TConnectionString::Build(TConnectionString::TemplateFor(Kind()), values);
}

void TDBConnection::Open() {
    if (FConnected)
        return;
    if (FEnvironment.IsNull()) {
        FEnvironment = TOdbcHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
        EDatabaseError::Check(SQLSetEnvAttr(FEnvironment.Get(), SQL_ATTR_ODBC_VERSION,
                                            reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
                              SQL_HANDLE_ENV, FEnvironment.Get(), QStringLiteral("SQLSetEnvAttr"));
    }
    FConnection = TOdbcHandle(SQL_HANDLE_DBC, FEnvironment.Get());
    FTimeouts = TDBTimeouts::ForKind(Kind());
    // A host that accepts and never answers must not hold the program forever.
    SetConnectAttr(SQL_ATTR_LOGIN_TIMEOUT, FTimeouts.LoginSeconds);
    std::vector<SQLWCHAR> text = TOdbcText::ToSql(ConnectionString());
    SQLWCHAR out[1024];
    SQLSMALLINT outLength = 0;
    QElapsedTimer clock;
    clock.start();
    const SQLRETURN rc =
        SQLDriverConnectW(FConnection.Get(), nullptr, text.data(), SQLSMALLINT(text.size() - 1), out,
                          SQLSMALLINT(std::size(out)), &outLength, SQL_DRIVER_NOPROMPT);
    // The string holds the password: wipe the copy before it is freed.
    std::fill(text.begin(), text.end(), SQLWCHAR(0));
    if (!SQL_SUCCEEDED(rc))
        RaiseConnectError(clock.elapsed());
    SetConnectAttr(SQL_ATTR_CONNECTION_TIMEOUT, FTimeouts.ConnectionSeconds);
    FConnected = true;
}

QString TDBConnection::Kind() const {
    return FProviderName.isEmpty() ? QStringLiteral("DB2") : FProviderName;
}

// A limit the driver does not support is no error: the driver keeps its own.
void TDBConnection::SetConnectAttr(SQLINTEGER attribute, int seconds) {
    if (seconds <= 0)
        return;
    SQLSetConnectAttrW(FConnection.Get(), attribute,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), SQL_IS_UINTEGER);
}

void TDBConnection::RaiseConnectError(qint64 elapsedMs) {
    EDatabaseError error =
        EDatabaseError::FromHandle(SQL_HANDLE_DBC, FConnection.Get(), QStringLiteral("Connect"));
    FConnection.Reset();
    const QString advice =
        TOdbcDrivers::MissingDriverAdvice(error.Message(), error.SqlState(), TOdbcDrivers::Installed());
    if (!advice.isEmpty()) {
        // The driver manager's text ends without a full stop; the advice is a sentence of its own.
        QString message = error.Message().trimmed();
        if (!message.endsWith(u'.'))
            message += u'.';
        throw EDatabaseError(message + u' ' + advice, error.SqlState(), error.NativeError());
    }
    // Not every driver reports its login limit with a timeout state; one that
    // gave up after (about) the whole limit ran out of it. Drivers count in
    // whole seconds, so a second short of the limit still counts (half of a
    // limit of one second).
    const qint64 limitMs = FTimeouts.LoginSeconds * 1000LL;
    const bool ranOut = limitMs > 0 && elapsedMs >= std::max(limitMs - 1000, limitMs / 2);
    const bool timedOut = error.SqlState().startsWith(QLatin1String("HYT")) || ranOut;
    if (!timedOut || FTimeouts.LoginSeconds <= 0)
        throw error;
    throw EDatabaseError(
        QStringLiteral("%1%2 did not answer within the login timeout of %3 s (config.ini [%4] "
                       "LoginTimeout): %5")
            .arg(FServer.isEmpty() ? FDatabase : FServer,
                 FPort > 0 ? QStringLiteral(":%1").arg(FPort) : QString())
            .arg(FTimeouts.LoginSeconds)
            .arg(Kind(), error.Message()),
        error.SqlState(), error.NativeError());
}

void TDBConnection::Close() {
    if (FConnected)
        SQLDisconnect(FConnection.Get());
    FConnected = false;
    FConnection.Reset();
}

QString TDBConnection::ServerVersion() const {
    SQLWCHAR buffer[256] = {};
    SQLSMALLINT length = 0;
    EDatabaseError::Check(SQLGetInfoW(Handle(), SQL_DBMS_VER, buffer, sizeof(buffer), &length),
                          SQL_HANDLE_DBC, FConnection.Get(), QStringLiteral("SQLGetInfo"));
    return TOdbcText::FromSql(buffer, qMin<qsizetype>(length / qsizetype(sizeof(SQLWCHAR)), 255));
}

SQLHDBC TDBConnection::Handle() const {
    if (!FConnected)
        throw EDatabaseError(QStringLiteral("Connection is not opened"));
    return FConnection.Get();
}
