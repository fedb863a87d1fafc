/*
 * Opens and closes the program's MongoDB connection, taking its settings from a settings-file
 * section or from command-line words. Each logon first loads the option, then ConnectWrapped
 * copies the option into the connection, checks any connection string and connects. Any driver or
 * program error is raised again with a prefix that names the source and database. Errors from
 * loading the option, such as a bad port, come out unprefixed because they are raised before
 * ConnectWrapped runs.
 */
#include "logon/UMongoLogon.h"

#include "logon/UMongoLogonOption.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoError.h"
#include "platform/UExceptions.h"

#include <QFileInfo>

TMongoLogon::TMongoLogon()
    : FOption(std::make_unique<TMongoLogonOption>()), FConnection(std::make_unique<TMongoConnection>()) {}

TMongoLogon::~TMongoLogon() = default;

bool TMongoLogon::ConnectWrapped(const QString &how, const QString &uriSource) {
    // This must run before the prefix is built, since the prefix reads the connection's Database,
    // and before Connect, so that edits to the option take effect.
    FOption->CopyToConnection(*FConnection);
    // This is a lambda so the text is built only on failure, from the Database copied just above.
    const auto prefix = [&] {
        return QStringLiteral("Can not via ") + how + QStringLiteral(" login database ") +
               FConnection->Database + QStringLiteral(". ");
    };
    // The driver's error keeps its domain and code through the added words.
    try {
        // The connection string is checked only when one is set. A malformed one first gets its
        // location and then, via the outer catch, the prefix, giving for example "Can not via ini
        // login database test. Invalid MongoDB connection string in key "Uri" of section [Prod] in
        // /srv/app.ini: <driver message>".
        if (!FConnection->Uri.isEmpty()) {
            try {
                TMongoConnection::CheckConnectionString(FConnection->Uri);
            } catch (const EMongoError &e) {
                throw EMongoError(e.Domain(), e.Code(),
                                  QStringLiteral("Invalid MongoDB connection string in ") + uriSource +
                                      QStringLiteral(": ") + e.Message());
            }
        }
        FConnection->Connect();
    } catch (const EMongoError &e) {
        throw EMongoError(e.Domain(), e.Code(), prefix() + e.Message());
    } catch (const EError &e) {
        throw EError(prefix() + e.Message());
    }
    // The result is the connection's own state after Connect returned without raising.
    return FConnection->Connected();
}

bool TMongoLogon::LogonFromIni(const QString &fileName, const QString &section,
                               const QString &passwordIfNone) {
    FOption->LoadFromIni(fileName, section);
    // The fallback applies only when neither the section nor its connection string gave a
    // password.
    if (FOption->Password.isEmpty())
        FOption->Password = passwordIfNone;
    return ConnectWrapped(QStringLiteral("ini"), QStringLiteral("key \"Uri\" of section [") + section +
                                                     QStringLiteral("] in ") +
                                                     QFileInfo(fileName).absoluteFilePath());
}

bool TMongoLogon::LogonFromParams(const QStringList &params) {
    // A port that is not an integer raises here, before any connection attempt.
    FOption->LoadFromCmd(params);
    return ConnectWrapped(QStringLiteral("cmd"), QStringLiteral("parameter \"Uri\""));
}

void TMongoLogon::Logoff() {
    FConnection->Disconnect();
}

bool TMongoLogon::IsConnected() const {
    return FConnection->Connected();
}

// This describes the connection as last copied, not the option as edited since.
QString TMongoLogon::GetConnectionDesc() const {
    return TMongoLogonOption::ConnectionDesc(*FConnection);
}
