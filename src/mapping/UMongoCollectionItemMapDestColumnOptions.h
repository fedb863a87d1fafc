#pragma once

#include "options/UItemMapDestColumnOptions.h"

#include <QStringList>

// Collection names and per-table field maps of a tables-to-collections session.
class TMongoCollectionItemMapDestColumnOptions : public TItemMapDestColumnOptions {
public:
    // Keys "CollectionMaps" and "FieldsMaps".
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    // Same FieldsMaps pairs in the same order.
    bool SameAs(const TDataConvertModel &other) const override;

    // A new collection gets every source column under its own name and that
    // map is stored for the table; an existing one gets the table's stored map.
    void ApplyItemMap(const QString &sourceName) override;
    // Refreshes the container and notes whether name is a new collection.
    QString ResolveDestName(const QString &name) override;
    QString DestNameAt(int index) const override;

    // "table=field-map string" pairs, in order.
    const QStringList &FieldsMaps() const { return FFieldsMaps; }
    void SetFieldsMaps(const QStringList &value) { FFieldsMaps = value; }
    // The field-map string of a table (name compared without regard to case), empty when none.
    QString FieldsMap(const QString &table) const;
    void SetFieldsMap(const QString &table, const QString &map);
    bool IsNewCollection() const { return FNewCollection; }

    // The "FieldsMaps" value as written, read back: the delimited-list rules,
    // falling back to the earlier reading (quotes dropped, split at every ",")
    // when an entry lacks its "=".
    static QStringList ParseFieldsMaps(const QString &text);

private:
    void ApplyNewCollectionMap(const QString &table);
    void ApplyStoredMap(const QString &map);

    QStringList FFieldsMaps;
    bool FNewCollection = false;
};
