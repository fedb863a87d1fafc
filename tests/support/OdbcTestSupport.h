#pragma once

#include "dal/UDBConnection.h"

#include <memory>

// Connections to the PostgreSQL server that stands in for DB2, reached
// through the PostgreSQL ODBC driver named by TALLOWMERE_ODBC_DRIVER.
namespace odbctest {

// The connection-string template for the PostgreSQL ODBC driver.
QString PostgresTemplate();
// Writes that template into config.ini of the test home's application folder.
void WritePostgresTemplate();
// A closed connection of provider "DB2" set up from the TALLOWMERE_PG_* values
// (the template written first).
std::unique_ptr<TDBConnection> MakeConnection(bool unicode = false);
// The same, opened.
std::unique_ptr<TDBConnection> OpenConnection(bool unicode = false);

} // namespace odbctest
