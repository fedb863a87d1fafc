#include "options/UConvertRowsSelectOptions.h"

#include "platform/UMyIniFile.h"

void TConvertRowsSelectOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("LoadRowsType"), FLoadRowsType);
    ini.WriteInteger(section, QStringLiteral("LoadRows"), FLoadRows);
    ini.WriteInteger(section, QStringLiteral("SkipRows"), FSkipRows);
}

void TConvertRowsSelectOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    FLoadRowsType = ini.ReadStringStd(section, QStringLiteral("LoadRowsType"));
    FLoadRows = TMyIniFile::ParseInteger(ini.ReadStringStd(section, QStringLiteral("LoadRows")), 0);
    FSkipRows = TMyIniFile::ParseInteger(ini.ReadStringStd(section, QStringLiteral("SkipRows")), 0);
}

bool TConvertRowsSelectOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TConvertRowsSelectOptions>(other);
    return FLoadRowsType == o.FLoadRowsType && FLoadRows == o.FLoadRows && FSkipRows == o.FSkipRows;
}

bool TConvertRowsSelectOptions::IsPart() const {
    return FLoadRowsType.toLower() == QLatin1String("part");
}
