/*
 * Reads the test servers' settings from environment variables and opens a DB2-provider connection
 * with them; an unset variable gives empty text, and an unset or unreadable port becomes 0.
 */
#include "StandInConnection.h"

#include "dal/UDBConnection.h"

QString Env(const char *name) {
    return qEnvironmentVariable(name);
}

std::unique_ptr<TDBConnection> OpenStandInConnection() {
    auto connection = std::make_unique<TDBConnection>();
    connection->SetProviderName(QStringLiteral("DB2"));
    connection->SetServer(Env("TALLOWMERE_PG_HOST"));
    connection->SetPort(Env("TALLOWMERE_PG_PORT").toInt());
    connection->SetDatabase(Env("TALLOWMERE_PG_DATABASE"));
    connection->SetUsername(Env("TALLOWMERE_PG_USER"));
    connection->SetPassword(Env("TALLOWMERE_PG_PASSWORD"));
    connection->Open();
    return connection;
}
