/*
 * Keeps, next to the collection items, one "table=map" string per source table and saves and loads
 * both under a single ini section. When an item runs, ResolveDestName must come before
 * ApplyItemMap, because it sets the new-collection flag that ApplyItemMap reads. That flag chooses
 * between selecting every column under its own name and applying the table's stored map to the
 * source and destination options.
 */
#include "mapping/UMongoCollectionItemMapDestColumnOptions.h"

#include "mapping/UFieldsMapStringTranslator.h"
#include "options/UCollectionMapString.h"
#include "options/UDelimitedList.h"
#include "options/UDestSetOptions.h"
#include "options/UFieldsMapString.h"
#include "options/UNItemDestSetOptions.h"
#include "options/USourceSetOptions.h"
#include "platform/UExceptions.h"
#include "platform/UMyIniFile.h"

#include <algorithm>

namespace {

const QChar NameValueSeparator = QLatin1Char('=');

// The prefix includes the "=", so table "Ord" does not match the pair "Orders=...".
qsizetype IndexOfName(const QStringList &pairs, const QString &name) {
    const QString prefix = name + NameValueSeparator;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        // By the exact name: tables differing only in letter case have maps of their own.
        if (pairs.at(i).startsWith(prefix))
            return i;
    }
    return -1;
}

// How files of earlier versions were read: every double quote dropped, split at every ",".
QStringList ParseFieldsMapsAsBefore(const QString &text) {
    return QString(text).remove(QLatin1Char('"')).split(QLatin1Char(','));
}

} // namespace

void TMongoCollectionItemMapDestColumnOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("CollectionMaps"), TCollectionMapString::Compose(*Items()));
    TDelimitedList::Write(ini, section, QStringLiteral("FieldsMaps"), FFieldsMaps);
}

void TMongoCollectionItemMapDestColumnOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    // Cleared first, so a failed parse leaves no items from an earlier load behind.
    Items()->clear();
    const QString key = QStringLiteral("CollectionMaps");
    try {
        *Items() = TCollectionMapString::Parse(ini.ReadString(section, key));
    } catch (const EError &e) {
        // The message gains its place, e.g. "[Section] CollectionMaps: " followed by the parser's
        // message.
        throw EError(QStringLiteral("[%1] %2: %3").arg(section, key, e.Message()));
    }
    FFieldsMaps = ParseFieldsMaps(ini.ReadString(section, QStringLiteral("FieldsMaps")));
}

bool TMongoCollectionItemMapDestColumnOptions::SameAs(const TDataConvertModel &other) const {
    // Only the fields maps are compared; the collection items play no part here.
    return FFieldsMaps == CastTo<TMongoCollectionItemMapDestColumnOptions>(other).FFieldsMaps;
}

QString TMongoCollectionItemMapDestColumnOptions::DestNameAt(int index) const {
    return Items()->at(index).DestName;
}

QString TMongoCollectionItemMapDestColumnOptions::ResolveDestName(const QString &name) {
    auto &container = CastOrRaise<TNItemDestSetOptions>(DestSet()).ContainOptions();
    container.Refresh();
    // Stored for the ApplyItemMap call that follows.
    FNewCollection = container.IsNewItem(name);
    return name;
}

void TMongoCollectionItemMapDestColumnOptions::ApplyItemMap(const QString &sourceName) {
    const QString map = FieldsMap(sourceName);
    // An existing collection without a stored map takes the columns under
    // their own names too, rather than failing for want of fields.
    if (FNewCollection || map.isEmpty())
        ApplyNewCollectionMap(sourceName);
    else
        ApplyStoredMap(map);
}

void TMongoCollectionItemMapDestColumnOptions::ApplyNewCollectionMap(const QString &table) {
    TSourceOptions &source = SourceSet()->SourceOptions();
    TDestOptions &dest = DestSet()->DestOptions();
    // Every column is selected and given a field of its own name, so the fields run in column
    // order.
    source.SelectAll();
    dest.ClearDestFields();
    QList<TFieldsMapEntry> entries;
    for (const QString &column : source.OriginColumns()) {
        dest.AddDestField(TDestItemInfo{column, QString(), QString(), false});
        entries.append(TFieldsMapEntry{true, column, TDestItemInfo{column, QString(), QString(), false}});
    }
    // An existing collection with no map gets the same selection, but nothing is stored for it, so
    // a later map can still be set for it.
    if (FNewCollection)
        SetFieldsMap(table, TFieldsMapString::Compose(entries));
}

void TMongoCollectionItemMapDestColumnOptions::ApplyStoredMap(const QString &map) {
    TFieldsMapStringTranslator::FromMapString(map, SourceSet()->SourceOptions(), DestSet()->DestOptions());
}

QString TMongoCollectionItemMapDestColumnOptions::FieldsMap(const QString &table) const {
    const qsizetype at = IndexOfName(FFieldsMaps, table);
    // Skips the table name and its "=" to leave only the map string.
    return at < 0 ? QString() : FFieldsMaps.at(at).mid(table.size() + 1);
}

void TMongoCollectionItemMapDestColumnOptions::SetFieldsMap(const QString &table, const QString &map) {
    const QString pair = table + NameValueSeparator + map;
    const qsizetype at = IndexOfName(FFieldsMaps, table);
    // A known table is replaced in place, keeping the order of the pairs; a new one goes at the
    // end.
    if (at < 0)
        FFieldsMaps.append(pair);
    else
        FFieldsMaps[at] = pair;
}

QStringList TMongoCollectionItemMapDestColumnOptions::ParseFieldsMaps(const QString &text) {
    // Returns an empty list rather than a single empty entry.
    if (text.isEmpty())
        return {};
    const QStringList items = TDelimitedList::Parse(text);
    const bool allPairs = std::all_of(items.cbegin(), items.cend(),
                                      [](const QString &item) { return item.contains(NameValueSeparator); });
    // Any item without "=" means the text was not written as name-value pairs, so the whole text
    // is read the earlier way.
    return allPairs ? items : ParseFieldsMapsAsBefore(text);
}
