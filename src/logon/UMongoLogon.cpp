#include "logon/UMongoLogon.h"

#include "logon/UMongoLogonOption.h"
#include "mongo/UMongoConnection.h"
#include "platform/UExceptions.h"

TMongoLogon::TMongoLogon()
    : FOption(std::make_unique<TMongoLogonOption>()), FConnection(std::make_unique<TMongoConnection>()) {}

TMongoLogon::~TMongoLogon() = default;

bool TMongoLogon::ConnectWrapped(const QString &how) {
    FOption->CopyToConnection(*FConnection);
    try {
        FConnection->Connect();
    } catch (const EError &e) {
        throw EError(QStringLiteral("Can not via ") + how + QStringLiteral(" login database ") +
                     FConnection->Database + QStringLiteral(". ") + e.Message());
    }
    return FConnection->Connected();
}

bool TMongoLogon::LogonFromIni(const QString &fileName, const QString &section) {
    FOption->LoadFromIni(fileName, section);
    return ConnectWrapped(QStringLiteral("ini"));
}

bool TMongoLogon::LogonFromParams(const QStringList &params) {
    FOption->LoadFromCmd(params);
    return ConnectWrapped(QStringLiteral("cmd"));
}

void TMongoLogon::Logoff() {
    FConnection->Disconnect();
}

bool TMongoLogon::IsConnected() const {
    return FConnection->Connected();
}

QString TMongoLogon::GetConnectionDesc() const {
    return TMongoLogonOption::ConnectionDesc(*FConnection);
}
