/*
 * Stores the two large-object export switches in one ini section and compares them; a key that is
 * missing from the file loads as false.
 */
#include "options/ULobConvertOptions.h"

#include "platform/UMyIniFile.h"

void TLobConvertOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteBool(section, QStringLiteral("ExportBlob"), FExportBlob);
    ini.WriteBool(section, QStringLiteral("ExportClob"), FExportClob);
}

void TLobConvertOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    FExportBlob = ini.ReadBool(section, QStringLiteral("ExportBlob"), false);
    FExportClob = ini.ReadBool(section, QStringLiteral("ExportClob"), false);
}

bool TLobConvertOptions::SameAs(const TDataConvertModel &other) const {
    // Compares exactly the two values the file holds, so a session that was just loaded compares
    // equal to the one it was saved from.
    const auto &o = CastTo<TLobConvertOptions>(other);
    return FExportBlob == o.FExportBlob && FExportClob == o.FExportClob;
}
