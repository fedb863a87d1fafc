/*
 * Connects the DB2 logon window to the TDB2DBLogonOption held by a TDBLogon. The window works on
 * plain TDB2LogonFields: ToOption and FromOption copy them to and from the option, and Check
 * validates them in the window's field order before Connect. Connect writes the fields, lets the
 * logon connect, and remembers the option only when the connection then reports itself open. The
 * driver helpers read and save the DB2 connection template through TConnectionString and
 * TOdbcDrivers.
 */
#include "ui_logic/UDB2LogonController.h"

#include "dal/UConnectionString.h"
#include "dal/UDBConnection.h"
#include "dal/UOdbcDrivers.h"
#include "log/ULog.h"
#include "logon/UDB2DBLogonOption.h"
#include "logon/UDBLogon.h"
#include "logon/ULogonValues.h"
#include "platform/UExceptions.h"

TDB2LogonController::TDB2LogonController(TDBLogon &logon, TFormUseMode mode, TLogonPrompt *prompt)
    : FLogon(logon), FMode(mode) {
    // A null prompt leaves the logon's current prompt in place.
    if (prompt)
        FLogon.SetPrompt(prompt);
}

TDB2DBLogonOption &TDB2LogonController::Option() const {
    // Every option access goes through this cast, so a logon with any other option kind makes each
    // call throw EError.
    auto *option = dynamic_cast<TDB2DBLogonOption *>(&FLogon.GetOption());
    if (!option)
        throw EError(QStringLiteral("The DB2 logon window needs a DB2 logon option"));
    return *option;
}

QStringList TDB2LogonController::RecentEntries() const {
    return Option().ListEntries();
}

QString TDB2LogonController::LoadRecent() {
    return Option().LoadRecent();
}

void TDB2LogonController::LoadEntry(const QString &name) {
    Option().LoadFromRegistry(name);
}

TDB2LogonFields TDB2LogonController::Fields() const {
    return FromOption(Option());
}

bool TDB2LogonController::UsesHostAndPort(const QString &protocol) {
    // This is a substring test: "TCPIP" matches, and any protocol without "TCP" skips the host and
    // port checks.
    return protocol.contains(QLatin1String("TCP"));
}

std::optional<TDB2FieldProblem> TDB2LogonController::Check(const TDB2LogonFields &fields) {
    if (UsesHostAndPort(fields.Protocol)) {
        if (fields.Hostname.trimmed().isEmpty())
            return TDB2FieldProblem{TDB2LogonField::Hostname, QStringLiteral("Please input Hostname.")};
        // A port of zero or less counts as missing. This also catches port text that FromOption
        // could not parse, since that becomes 0.
        if (fields.Port <= 0)
            return TDB2FieldProblem{TDB2LogonField::Port, QStringLiteral("Please input Port.")};
    }
    if (fields.Database.trimmed().isEmpty())
        return TDB2FieldProblem{TDB2LogonField::Database, QStringLiteral("Please input Database.")};
    if (fields.Username.trimmed().isEmpty())
        return TDB2FieldProblem{TDB2LogonField::Username, QStringLiteral("Please input Username.")};
    // The password is not trimmed, so a password of spaces alone passes.
    if (fields.Password.isEmpty())
        return TDB2FieldProblem{TDB2LogonField::Password, QStringLiteral("Please input edtPassword.")};
    // The tunnel's password is not required, only its host, port and user name.
    if (fields.UseSSH) {
        if (fields.SSHHost.trimmed().isEmpty())
            return TDB2FieldProblem{TDB2LogonField::SSHHost, QStringLiteral("Please input SSH Host.")};
        if (fields.SSHPort <= 0)
            return TDB2FieldProblem{TDB2LogonField::SSHPort, QStringLiteral("Please input SSH Port.")};
        if (fields.SSHUserName.trimmed().isEmpty())
            return TDB2FieldProblem{TDB2LogonField::SSHUserName,
                                    QStringLiteral("Please input SSH Username.")};
    }
    return std::nullopt;
}

void TDB2LogonController::Connect(const TDB2LogonFields &fields) {
    TDB2DBLogonOption &option = Option();
    ToOption(fields, option);
    FLogon.Connect();
    // A connect that fails without throwing returns here with nothing remembered or logged.
    if (!Connected())
        return;
    option.Remember(option.ConnectionDesc());
    TLog::GetLogger().Debug(option.Description());
}

bool TDB2LogonController::Connected() const {
    return FLogon.Connection()->Connected();
}

void TDB2LogonController::ToOption(const TDB2LogonFields &fields, TDB2DBLogonOption &option) {
    option.Username = fields.Username.trimmed();
    option.Password = fields.Password;
    option.Database = fields.Database.trimmed();
    option.Protocol = fields.Protocol;
    option.Hostname = fields.Hostname.trimmed();
    // A port of zero or less is stored as empty text, and FromOption reads empty back as 0. For
    // example, 0 gives "" and then 0, while 50000 gives "50000" and then 50000.
    option.Port = fields.Port > 0 ? QString::number(fields.Port) : QString();
    option.SavePassword = fields.SavePassword;
    option.UseUnicode = TLogonValues::BoolToText(fields.UseUnicode);
    option.UseSSH = fields.UseSSH;
    option.SSHOption->SSHHost = fields.SSHHost.trimmed();
    option.SSHOption->SSHPort = fields.SSHPort;
    option.SSHOption->SSHUserName = fields.SSHUserName.trimmed();
    option.SSHOption->SSHPassword = fields.SSHPassword;
    option.SSHOption->SSHSavePassword = fields.SSHSavePassword;
}

TDB2LogonFields TDB2LogonController::FromOption(const TDB2DBLogonOption &option) {
    TDB2LogonFields fields;
    fields.Username = option.Username;
    fields.Password = option.Password;
    fields.Database = option.Database;
    fields.Protocol = option.Protocol;
    fields.Hostname = option.Hostname;
    // Trimming lets text such as " 50000 " parse, and toInt returns 0 for empty or non-numeric
    // text.
    fields.Port = option.Port.trimmed().toInt();
    fields.SavePassword = option.SavePassword;
    fields.UseUnicode = TLogonValues::TextToBool(option.UseUnicode, false);
    fields.UseSSH = option.UseSSH;
    fields.SSHHost = option.SSHOption->SSHHost;
    fields.SSHPort = option.SSHOption->SSHPort;
    fields.SSHUserName = option.SSHOption->SSHUserName;
    fields.SSHPassword = option.SSHOption->SSHPassword;
    fields.SSHSavePassword = option.SSHOption->SSHSavePassword;
    return fields;
}

TDB2DriverChoice TDB2LogonController::DriverChoice() {
    TDB2DriverChoice choice;
    choice.Drivers = TOdbcDrivers::Installed();
    choice.Template = TConnectionString::TemplateFor(QStringLiteral("DB2"));
    choice.Driver = TOdbcDrivers::DriverOf(choice.Template);
    // A template driver that unixODBC does not list is appended at the end, so the combo can still
    // show it. An empty driver name adds nothing.
    if (!choice.Driver.isEmpty() && !choice.Drivers.contains(choice.Driver))
        choice.Drivers.append(choice.Driver);
    return choice;
}

QString TDB2LogonController::TemplateForDriver(const QString &driver) {
    return TOdbcDrivers::TemplateFor(driver);
}

void TDB2LogonController::SaveTemplate(const QString &templ) {
    // The comparison uses the trimmed text, so a template that differs only in surrounding
    // whitespace is not saved. Any other change is saved untrimmed.
    if (templ.trimmed() == TConnectionString::TemplateFor(QStringLiteral("DB2")))
        return;
    TConnectionString::SaveTemplateFor(QStringLiteral("DB2"), templ);
}
