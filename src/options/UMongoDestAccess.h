#pragma once

#include "options/UDestAccess.h"

class TMongoDictionary;
class TMongoConvertObjectFactory;

// The MongoDB side over the connected database's dictionary and the convert
// object factory that makes collection writers.
class TMongoDestAccess : public TDestAccess {
public:
    TMongoDestAccess(TMongoDictionary &dictionary, const TMongoConvertObjectFactory &writers)
        : FDictionary(dictionary), FWriters(writers) {}

    QStringList FieldNames(const QString &collection) override;
    QStringList CollectionNames() override;
    QString DatabaseName() override;
    std::unique_ptr<TDestBinding> NewCollectionBinding() override;

private:
    TMongoDictionary &FDictionary;
    const TMongoConvertObjectFactory &FWriters;
};
