/*
 * Saves, loads and compares the three row-selection settings under one ini section. Loading reads
 * the two numbers as text and parses them here, so a missing or unparsable value becomes 0.
 */
#include "session/UConvertRowsSelectOptions.h"

#include "platform/UMyIniFile.h"

namespace {

// An integer through the standard reader: decimal, or hexadecimal after "0x";
// anything else gives def.
int ReadStdInteger(const TMyIniFile &ini, const QString &section, const QString &key, int def) {
    const QString text = ini.ReadStringStd(section, key).trimmed();
    bool ok = false;
    int value = 0;
    // " 0x1F " gives 31 after trimming. Hex text is read unsigned and then cast, so "0xFFFFFFFF"
    // gives -1; "4.2" gives def.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = static_cast<int>(text.mid(2).toUInt(&ok, 16));
    else
        value = text.toInt(&ok, 10);
    return ok ? value : def;
}

} // namespace

void TConvertRowsSelectOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("LoadRowsType"), FLoadRowsType);
    ini.WriteInteger(section, QStringLiteral("LoadRows"), FLoadRows);
    ini.WriteInteger(section, QStringLiteral("SkipRows"), FSkipRows);
}

void TConvertRowsSelectOptions::LoadFromFile(const QString &fileName, const QString &section) {
    // Loading resolves the file name through FullPath, while saving uses the name as given.
    const TMyIniFile ini(FullPath(fileName));
    FLoadRowsType = ini.ReadStringStd(section, QStringLiteral("LoadRowsType"));
    FLoadRows = ReadStdInteger(ini, section, QStringLiteral("LoadRows"), 0);
    FSkipRows = ReadStdInteger(ini, section, QStringLiteral("SkipRows"), 0);
}

bool TConvertRowsSelectOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TConvertRowsSelectOptions>(other);
    // Compares exactly, so "Part" and "part" count as different here even though IsPart treats
    // them alike.
    return FLoadRowsType == o.FLoadRowsType && FLoadRows == o.FLoadRows && FSkipRows == o.FSkipRows;
}

bool TConvertRowsSelectOptions::IsPart() const {
    // Case-insensitive: "Part" and "PART" both count as partial loading.
    return FLoadRowsType.toLower() == QLatin1String("part");
}
