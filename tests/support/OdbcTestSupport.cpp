/*
 * Builds ODBC connections of provider "DB2" to a PostgreSQL server from environment values. The
 * connection-string template, naming the driver from the environment, is written to config.ini
 * first. Then host, port, database and credentials are set on the connection.
 */
#include "support/OdbcTestSupport.h"

#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"
#include "support/TestEnv.h"

namespace odbctest {

QString PostgresTemplate() {
    // The %host%-style placeholders are kept as written, and only the driver name is filled in
    // here.
    return QStringLiteral("DRIVER={") + testenv::Env("TALLOWMERE_ODBC_DRIVER") +
           QStringLiteral("};SERVER=%host%;PORT=%port%;DATABASE=%database%;UID=%user%;PWD=%password%");
}

void WritePostgresTemplate() {
    TMyIniFile ini(GetAppDataFolder(QStringLiteral("Tallowmere")) + QStringLiteral("config.ini"));
    ini.WriteString(QStringLiteral("DB2"), QStringLiteral("ConnectionString"), PostgresTemplate());
}

std::unique_ptr<TDBConnection> MakeConnection(bool unicode) {
    WritePostgresTemplate();
    auto connection = std::make_unique<TDBConnection>();
    connection->SetProviderName(QStringLiteral("DB2"));
    connection->SetServer(testenv::Env("TALLOWMERE_PG_HOST"));
    // toInt gives 0 when the port variable is unset or not a number.
    connection->SetPort(testenv::Env("TALLOWMERE_PG_PORT").toInt());
    connection->SetDatabase(testenv::Env("TALLOWMERE_PG_DATABASE"));
    connection->SetUsername(testenv::Env("TALLOWMERE_PG_USER"));
    connection->SetPassword(testenv::Env("TALLOWMERE_PG_PASSWORD"));
    connection->SetSpecificOption(QStringLiteral("UseUnicode"),
                                  unicode ? QStringLiteral("True") : QStringLiteral("False"));
    return connection;
}

std::unique_ptr<TDBConnection> OpenConnection(bool unicode) {
    auto connection = MakeConnection(unicode);
    connection->Open();
    return connection;
}

} // namespace odbctest
