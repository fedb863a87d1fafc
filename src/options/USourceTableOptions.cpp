/*
 * Stores and compares the table name of a table source; its schema and show-views flag are set by
 * the owner and are neither saved nor compared here.
 */
#include "options/USourceTableOptions.h"

#include "platform/UMyIniFile.h"

void TSourceTableOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("SourceTable"), FSourceTable);
}

void TSourceTableOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    const QString sourceTable = QStringLiteral("SourceTable");
    // Falls back to the legacy key "Table" only when "SourceTable" is absent.
    FSourceTable = ini.ValueExists(section, sourceTable) ? ini.ReadString(section, sourceTable)
                                                         : ini.ReadString(section, QStringLiteral("Table"));
}

bool TSourceTableOptions::SameAs(const TDataConvertModel &other) const {
    return FSourceTable == CastTo<TSourceTableOptions>(other).FSourceTable;
}
