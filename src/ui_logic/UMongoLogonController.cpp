/*
 * Copies the MongoDB logon window's fields into the logon's option and back, connects the
 * connection the logon shares, and lists a server's databases over a connection of its own. Recent
 * entries are listed from, and loaded into, that option, and Fields reads the option back for the
 * window. Connect writes the fields into the option before copying the option into the connection,
 * so the option holds what was last tried. Only an open connection is remembered under Kind.
 * DatabaseNames stores a key of the fields it listed for, and DatabaseListStale compares later
 * fields against that key.
 */
#include "ui_logic/UMongoLogonController.h"

#include "logon/UMongoLogon.h"
#include "logon/UMongoLogonOption.h"
#include "mongo/UMongoConnectFailure.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoDictionary.h"
#include "mongo/UMongoError.h"
#include "platform/UExceptions.h"

QStringList TMongoLogonController::RecentEntries() const {
    return FLogon.GetOption().ListEntries();
}

QString TMongoLogonController::LoadRecent() {
    return FLogon.GetOption().LoadRecent(Kind);
}

void TMongoLogonController::LoadEntry(const QString &name) {
    FLogon.GetOption().LoadFromRegistry(name);
}

TMongoLogonFields TMongoLogonController::Fields() const {
    return FromOption(FLogon.GetOption());
}

// Either a server or a connection string is enough, and whitespace counts as empty: Host "  " with
// Uri "" gives the message.
QString TMongoLogonController::Check(const TMongoLogonFields &fields) {
    if (fields.Host.trimmed().isEmpty() && fields.Uri.trimmed().isEmpty())
        return QStringLiteral("Please input Server.");
    return {};
}

void TMongoLogonController::Connect(const TMongoLogonFields &fields) {
    TMongoLogonOption &option = FLogon.GetOption();
    ToOption(fields, option);
    // The option is filled first, so the connection receives the fields just typed rather than the
    // previously loaded entry.
    TMongoConnection &connection = FLogon.Connection();
    option.CopyToConnection(connection);
    try {
        // Both error kinds are raised again with a message built from the connection's address and
        // the error; only an EMongoError for which IsNoError holds is dropped, and the code then
        // goes on to the Connected check.
        connection.Connect();
    } catch (const EMongoError &e) {
        // Some clients report success as a failure; that one is no failure.
        if (!e.IsNoError())
            throw EError(TMongoConnectFailure::Describe(connection.Address(), e));
    } catch (const EError &e) {
        throw EError(TMongoConnectFailure::Describe(connection.Address(), e));
    }
    // A dropped no-error, or a connect that leaves the connection closed, returns without adding a
    // recent entry.
    if (!connection.Connected())
        return;
    option.Remember(TMongoLogonOption::ConnectionDesc(connection), Kind);
}

bool TMongoLogonController::Connected() const {
    return FLogon.IsConnected();
}

// Parts are joined with a NUL character, so one field's text cannot run into the next. Text is
// trimmed as ToOption trims it, so a trailing space is no change. SavePassword is not part of the
// key, so toggling it never makes the list stale.
QString TMongoLogonController::ListKeyOf(const TMongoLogonFields &fields) {
    return QStringList{fields.Host.trimmed(),
                       QString::number(fields.Port),
                       fields.Username.trimmed(),
                       fields.Password,
                       fields.Database.trimmed(),
                       fields.Uri.trimmed(),
                       QString::number(fields.Tls.UseTls),
                       fields.Tls.CAFile,
                       fields.Tls.CertificateKeyFile,
                       fields.Tls.CertificateKeyPassword,
                       QString::number(fields.Tls.AllowInvalidCertificates),
                       QString::number(fields.Tls.AllowInvalidHostnames)}
        .join(QChar(0));
}

bool TMongoLogonController::DatabaseListStale(const TMongoLogonFields &fields) const {
    // The key stays null until a DatabaseNames call has succeeded, so the first call is always
    // stale.
    return FListedFor.isNull() || FListedFor != ListKeyOf(fields);
}

TMongoLogonController::TDatabaseList TMongoLogonController::DatabaseNames(const TMongoLogonFields &fields) {
    const QString problem = Check(fields);
    if (!problem.isEmpty())
        throw EError(problem);
    TMongoLogonOption option;
    ToOption(fields, option);
    TMongoConnection own;
    option.CopyToConnection(own);
    // The list is asked through "admin" whatever database is typed, on a local connection that
    // ends with this call, so the shared connection is never touched.
    own.Database = QStringLiteral("admin");
    try {
        own.Connect();
    } catch (const EError &e) {
        throw EError(TMongoConnectFailure::Describe(own.Address(), e));
    }
    TDatabaseList list;
    list.Names = TMongoDictionary(own).GetDatabaseNames();
    const QString typed = fields.Database.trimmed();
    // The typed name is kept when the server lists it, or when the list is empty. Otherwise the
    // first name is taken: typed "test" with names {"admin","local"} selects "admin".
    list.Selected = list.Names.contains(typed) || list.Names.isEmpty() ? typed : list.Names.first();
    TMongoLogonFields shown = fields;
    shown.Database = list.Selected;
    // The key uses the selected database, because that is what the window will show. Asking again
    // with that selection is then not stale.
    FListedFor = ListKeyOf(shown);
    return list;
}

// Host, database, username and Uri are trimmed; the password is copied exactly as typed.
void TMongoLogonController::ToOption(const TMongoLogonFields &fields, TMongoLogonOption &option) {
    option.Host = fields.Host.trimmed();
    option.Port = fields.Port;
    option.Database = fields.Database.trimmed();
    option.Username = fields.Username.trimmed();
    option.Password = fields.Password;
    option.SavePassword = fields.SavePassword;
    option.Tls = fields.Tls;
    // A password typed into the connection string is kept like the others.
    option.SetUri(fields.Uri.trimmed());
}

TMongoLogonFields TMongoLogonController::FromOption(const TMongoLogonOption &option) {
    TMongoLogonFields fields;
    fields.Host = option.Host;
    fields.Port = option.Port;
    fields.Database = option.Database;
    fields.Username = option.Username;
    fields.Password = option.Password;
    fields.SavePassword = option.SavePassword;
    fields.Uri = option.Uri;
    fields.Tls = option.Tls;
    return fields;
}
