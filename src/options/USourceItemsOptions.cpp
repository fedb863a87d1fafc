/*
 * Saves the selected names under one key. On load it falls back through older keys, in order,
 * until one of them yields names.
 */
#include "options/USourceItemsOptions.h"

#include "options/UDelimitedList.h"
#include "options/UMapFlag.h"
#include "platform/UMyIniFile.h"

void TSourceItemsOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    TDelimitedList::Write(ini, section, QStringLiteral("SelectedItems"), FSelectedItems);
}

void TSourceItemsOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    FSelectedItems = TDelimitedList::Read(ini, section, QStringLiteral("SelectedItems"));
    if (FSelectedItems.isEmpty())
        FSelectedItems = TDelimitedList::Read(ini, section, QStringLiteral("Tables"));
    if (FSelectedItems.isEmpty())
        FSelectedItems = TDelimitedList::Read(ini, section, QStringLiteral("Collections"));
    if (FSelectedItems.isEmpty()) {
        const QString tableMaps = ini.ReadString(section, QStringLiteral("TableMaps"));
        if (!tableMaps.isEmpty())
            FSelectedItems = ParseTableMaps(tableMaps);
    }
}

bool TSourceItemsOptions::SameAs(const TDataConvertModel &other) const {
    return FSelectedItems == CastTo<TSourceItemsOptions>(other).FSelectedItems;
}

QStringList TSourceItemsOptions::ParseTableMaps(const QString &text) {
    QString value = text;
    // Text without a semicolon is treated as the old "#" form, so "1#A|0#B" is read as "1;A|0;B".
    if (!value.contains(QLatin1Char(';')))
        value.replace(QLatin1Char('#'), QLatin1Char(';'));
    QStringList names;
    for (const QString &entry : value.split(QLatin1Char('|'))) {
        const QStringList parts = entry.split(QLatin1Char(';'));
        // Only entries whose flag text FromText accepts contribute a name; parts.value(1) yields
        // an empty name for an entry with no separator instead of failing.
        if (TMapFlag::FromText(parts.at(0)))
            names.append(parts.value(1));
    }
    return names;
}
