#pragma once

#include <QString>

// The folder of the DB2 CLI driver, kept in the settings store; the ODBC
// layer loads the driver library from it.
namespace TConfigCliController {

// The stored folder; empty when none is stored.
QString StoredFolder();
// "Please enter DB2 CLI driver folder." for a blank folder, else empty.
QString Check(const QString &folder);
void Store(const QString &folder);
// Where the driver can be had.
QString DownloadUrl();

} // namespace TConfigCliController
