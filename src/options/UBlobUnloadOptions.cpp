/*
 * Saves and loads the separate-file settings for large objects after the base large-object keys of
 * the same section, and compares them field by field.
 */
#include "options/UBlobUnloadOptions.h"

#include "platform/UMyIniFile.h"

void TBlobUnloadOptions::SaveToFile(const QString &fileName, const QString &section) {
    TLobConvertOptions::SaveToFile(fileName, section);
    TMyIniFile ini(fileName);
    ini.WriteBool(section, QStringLiteral("ToSeparateFile"), FToSeparateFile);
    ini.WriteString(section, QStringLiteral("FolderRoot"), FFolderRoot);
    ini.WriteInteger(section, QStringLiteral("FolderFileCount"), FFolderFileCount);
}

void TBlobUnloadOptions::LoadFromFile(const QString &fileName, const QString &section) {
    TLobConvertOptions::LoadFromFile(fileName, section);
    // Reading resolves the file name through FullPath, while writing uses it as given; a missing
    // ToSeparateFile reads as false, and a missing FolderFileCount as DefaultFolderFileCount.
    const TMyIniFile ini(FullPath(fileName));
    FToSeparateFile = ini.ReadBool(section, QStringLiteral("ToSeparateFile"), false);
    FFolderRoot = ini.ReadString(section, QStringLiteral("FolderRoot"));
    FFolderFileCount = ini.ReadInteger(section, QStringLiteral("FolderFileCount"), DefaultFolderFileCount);
}

bool TBlobUnloadOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TBlobUnloadOptions>(other);
    return TLobConvertOptions::SameAs(other) && FToSeparateFile == o.FToSeparateFile &&
           FFolderRoot == o.FFolderRoot && FFolderFileCount == o.FFolderFileCount;
}
