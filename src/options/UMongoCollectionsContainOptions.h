#pragma once

#include "options/UDestSetContainOptions.h"

#include <QStringList>

// The target MongoDB database as container of collections.
class TMongoCollectionsContainOptions : public TDestSetContainOptions {
public:
    // Loads the collection list.
    TMongoCollectionsContainOptions();

    // Key "LoadType", applied to every collection.
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;
    // Reloads the collection list.
    void Refresh() override;

    // Collection := legal destination name, LoadType := this LoadType, field
    // lists cleared, then refreshed.
    void ConfigDestOptions(TDestOptions &destOptions, const TReferableItems &items) override;
    // name is not among ExistingCollections, compared without regard to case.
    bool IsNewItem(const QString &name) const override;
    QString ItemNameProblem(const QString &name) const override;
    // The database name of the MongoDB connection.
    QString ContainerName() const override;

    const QString &LoadType() const { return FLoadType; }
    void SetLoadType(const QString &value) { FLoadType = value; }
    const QStringList &ExistingCollections() const { return FExistingCollections; }

private:
    QString FLoadType;
    QStringList FExistingCollections;
};
