#pragma once

#include "session/UDestAccess.h"

class TMongoDictionary;

// The MongoDB side over the connected database's dictionary. Collection
// writers are the substitute's until the collection writer is built.
class TMongoDestAccess : public TDestAccess {
public:
    explicit TMongoDestAccess(TMongoDictionary &dictionary) : FDictionary(dictionary) {}

    QStringList FieldNames(const QString &collection) override;
    QStringList CollectionNames() override;
    QString DatabaseName() override;
    std::unique_ptr<TDestBinding> NewCollectionBinding() override;

private:
    TMongoDictionary &FDictionary;
};
