/*
 * Reads, validates and stores the DB2 CLI driver folder under one settings key and value name.
 */
#include "ui_logic/UConfigCliController.h"

#include "platform/USettingsStore.h"

namespace {

const QString Key = QStringLiteral("Software\\Corvinex\\DB2List");
const QString Value = QStringLiteral("CLIDriverFolder");

} // namespace

namespace TConfigCliController {

QString StoredFolder() {
    return TSettingsStore(Key).ReadString(Value);
}

QString Check(const QString &folder) {
    // Whitespace-only input counts as blank, and Store trims the folder the same way before
    // writing it.
    if (folder.trimmed().isEmpty())
        return QStringLiteral("Please enter DB2 CLI driver folder.");
    return {};
}

void Store(const QString &folder) {
    TSettingsStore store(Key);
    store.WriteString(Value, folder.trimmed());
    store.Flush();
}

QString DownloadUrl() {
    return QStringLiteral(
        "https://www.ibm.com/support/pages/db2-odbc-cli-driver-download-and-installation-information");
}

} // namespace TConfigCliController
