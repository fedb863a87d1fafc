/*
 * Converts field-map entries to and from text. Each entry is five parts separated by ";": selected
 * flag, source name, field name, format and flag. Entries are joined by "|".
 */
#include "options/UFieldsMapString.h"

#include "options/UMapFlag.h"

#include <QStringList>

namespace {

QString PartAt(const QStringList &parts, qsizetype index) {
    return index < parts.size() ? parts.at(index) : QString();
}

TFieldsMapEntry ParseEntry(const QString &text) {
    const QStringList parts = text.split(QLatin1Char(';'));
    TFieldsMapEntry entry;
    // Splitting never yields an empty list, so part 0 always exists, while later parts may be
    // missing in shorter texts.
    entry.Selected = TMapFlag::FromText(parts.at(0));
    entry.SourceName = PartAt(parts, 1);
    entry.Dest.FieldName = PartAt(parts, 2);
    entry.Dest.Format = PartAt(parts, 3);
    // With only three parts, such as a first part followed by ";ColA;fieldA", Format is empty and
    // Flag stays false.
    entry.Dest.Flag = parts.size() > 4 && TMapFlag::FromText(parts.at(4));
    return entry;
}

} // namespace

QString TFieldsMapString::Compose(const QList<TFieldsMapEntry> &entries) {
    QStringList texts;
    texts.reserve(entries.size());
    for (const TFieldsMapEntry &entry : entries) {
        texts.append(QStringList{TMapFlag::ToText(entry.Selected), entry.SourceName, entry.Dest.FieldName,
                                 entry.Dest.Format, TMapFlag::ToText(entry.Dest.Flag)}
                         .join(QLatin1Char(';')));
    }
    return texts.join(QLatin1Char('|'));
}

QList<TFieldsMapEntry> TFieldsMapString::Parse(const QString &text) {
    QList<TFieldsMapEntry> entries;
    // This matches Compose of an empty list, which joins nothing into an empty text. A single
    // entry always composes to at least four ";", so it is never empty.
    if (text.isEmpty())
        return entries;
    const QStringList texts = text.split(QLatin1Char('|'));
    entries.reserve(texts.size());
    for (const QString &entryText : texts)
        entries.append(ParseEntry(entryText));
    return entries;
}
