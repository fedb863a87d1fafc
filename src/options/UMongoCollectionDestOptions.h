#pragma once

#include "options/UDestOptions.h"

// One MongoDB collection as destination.
class TMongoCollectionDestOptions : public TDestOptions {
public:
    TMongoCollectionDestOptions();

    // Keys "Collection", "LoadType", "DestFields" (field names joined by "|")
    // and, only when a field has one, "DestFieldFormats" (each field's
    // "Date/Number Format" by position, joined by "|").
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;
    // Reloads ExistingFields from the collection.
    void Refresh() override;

    // The writer takes Collection, LoadType, DestFields and their formats.
    void ConfigWriter() override;
    // "Collection: " + Collection.
    QString DisplayName() const override;
    QString ItemName() const override;

    const QString &Collection() const { return FCollection; }
    void SetCollection(const QString &value) { FCollection = value; }
    // "Append" or "Replace".
    const QString &LoadType() const { return FLoadType; }
    void SetLoadType(const QString &value) { FLoadType = value; }
    const QStringList &ExistingFields() const { return FExistingFields; }
    // Each destination field's format by position, empty for none.
    QStringList FieldFormats() const;

    static inline const QString FormatsKey = QStringLiteral("DestFieldFormats");

private:
    QString FCollection;
    QString FLoadType;
    QStringList FExistingFields;
};
