/*
 * Drives one database logon. The option fills in the connection and the tunnel, the tunnel (when
 * used) redirects the connection to a local port, and then the connection opens. Failures are
 * rewrapped with how the logon was asked for and the database name. CheckConnection later probes
 * the link and reopens it, rebuilding the tunnel when it has dropped.
 */
#include "logon/UDBLogon.h"

#include "dal/UDBConnection.h"
#include "dal/UDBQuery.h"
#include "dal/UDatabaseError.h"
#include "log/ULog.h"
#include "logon/UDB2DBLogonOption.h"
#include "logon/ULogonPrompt.h"
#include "logon/USSHConnection.h"
#include "platform/UExceptions.h"
#include "source/UDBHelper.h"
#include "source/UDBObjectFactory.h"

namespace {

class ESSHConnectError : public EError {
    using EError::EError;
};

QString LogonText(const QString &how, const QString &database, const QString &message) {
    return QStringLiteral("Can not via ") + how + QStringLiteral(" login database ") + database +
           QStringLiteral(". ") + message;
}

} // namespace

namespace {

void RegisterLogonClasses() {
    // A function-local static runs the registration once however many logons are made, and C++
    // makes that first run thread-safe.
    static const bool registered = [] {
        TDBClassRegistry::Instance().Register<TDB2DBLogonOption, TDBLogonOption>(
            QStringLiteral("TDB2DBLogonOption"));
        return true;
    }();
    static_cast<void>(registered);
}

} // namespace

TDBLogon::TDBLogon(const QString &kind) : TDBLogonBase(kind), FTunnel(std::make_unique<TSSHConnection>()) {
    // Registration must come before CreateByName, which finds the option class by its registered
    // name.
    RegisterLogonClasses();
    FOption = TDBObjectFactory::CreateByName<TDBLogonOption>(kind, QStringLiteral("DBLogonOption"));
    FCurrentTimeSql = TDBObjectFactory::CreateDBHelper(kind)->CurrentTimeSql();
}

TDBLogon::~TDBLogon() {
    // The connection says goodbye while the tunnel still carries it.
    FConnection->Close();
    FTunnel->Disconnect();
}

void TDBLogon::Install() {
    RegisterLogonClasses();
    TDBObjectFactory::SetLogonCreator([](const QString &kind) { return std::make_unique<TDBLogon>(kind); });
}

void TDBLogon::SetPrompt(TLogonPrompt *prompt) {
    FPrompt = prompt;
    FTunnel->SetPrompt(prompt);
}

void TDBLogon::ConnectTunnel() {
    // The tunnel's far end is the database port the option put on the connection; the connection
    // is then pointed at the tunnel's loopback end. Tunnel errors become ESSHConnectError so that
    // LogonFromIni can tell them apart.
    FTunnel->RemotePort = FConnection->Port();
    try {
        FTunnel->Connect();
    } catch (const EError &e) {
        throw ESSHConnectError(e.Message());
    }
    FConnection->SetServer(QStringLiteral("127.0.0.1"));
    FConnection->SetPort(FTunnel->LocalPort);
}

void TDBLogon::Connect() {
    Open(FOption->UseSSH);
}

void TDBLogon::Open(bool throughTunnel) {
    // A new logon never stays on the connection or tunnel of an earlier one.
    Logoff();
    FOption->ApplyToConnection(*FConnection, *FTunnel);
    // Set before the tunnel is tried, so CheckConnection also retries the tunnel after a failed
    // first connect.
    FTunnelUsed = throughTunnel;
    if (throughTunnel)
        ConnectTunnel();
    FConnection->Open();
}

bool TDBLogon::LogonFromIni(const QString &fileName, const QString &section, const QString &passwordIfNone) {
    FOption->LoadFromIni(fileName, section);
    if (FOption->Password.isEmpty())
        FOption->Password = passwordIfNone;
    try {
        Connect();
    } catch (const ESSHConnectError &e) {
        throw EError(LogonText(QStringLiteral("ini"), FConnection->Database(),
                               QStringLiteral("At SSH connect: ") + e.Message()));
    } catch (const EDatabaseError &e) {
        // The database's own error goes on, so callers can still tell its kind.
        throw e.WithMessage(LogonText(QStringLiteral("ini"), FConnection->Database(), e.Message()));
    } catch (const EError &e) {
        throw EError(LogonText(QStringLiteral("ini"), FConnection->Database(), e.Message()));
    }
    return FConnection->Connected();
}

bool TDBLogon::LogonFromParams(const QStringList &params) {
    FOption->LoadFromCmd(params);
    try {
        Open(false);
    } catch (const EDatabaseError &e) {
        throw e.WithMessage(LogonText(QStringLiteral("cmd"), FConnection->Database(), e.Message()));
    } catch (const EError &e) {
        throw EError(LogonText(QStringLiteral("cmd"), FConnection->Database(), e.Message()));
    }
    return FConnection->Connected();
}

void TDBLogon::Logoff() {
    FConnection->Close();
    FTunnel->Disconnect();
}

bool TDBLogon::IsAlive() {
    // Without a probe statement the connection's own flag decides. With one, a failed query is
    // logged at debug level and counts as dead.
    if (FCurrentTimeSql.isEmpty())
        return FConnection->Connected();
    if (!FConnection->Connected())
        return false;
    try {
        TDBQuery query(FConnection.get());
        query.SetSql(FCurrentTimeSql);
        query.Open();
        return true;
    } catch (const EError &e) {
        TLog::GetLogger().Debug(QStringLiteral("TDBLogon.CheckConnection: ") + e.Message());
        return false;
    }
}

bool TDBLogon::CheckConnection() {
    if (IsAlive())
        return true;
    try {
        FConnection->Close();
        // ConnectTunnel left the loopback address and local port on the connection, so the option
        // is applied again to restore the real host and port before the tunnel is rebuilt. A
        // tunnel that is still active is reused as is.
        if (FTunnelUsed && !FTunnel->Active()) {
            FOption->ApplyToConnection(*FConnection, *FTunnel);
            ConnectTunnel();
        }
        FConnection->Open();
    } catch (const EError &e) {
        // Errors are not raised here; the result is the connection's state after the attempt.
        if (FPrompt)
            FPrompt->ShowError(e.Message());
        else
            TLog::GetLogger().Error(e.Message());
    }
    return FConnection->Connected();
}

QString TDBLogon::ConnectionDesc() const {
    return FOption->ConnectionDesc();
}
