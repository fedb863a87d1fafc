#pragma once

#include "options/UDestAccess.h"

// The MongoDB side while no MongoDB layer is installed: no fields, no
// collections, no database name and writers that do nothing.
class TNullDestAccess : public TDestAccess {
public:
    QStringList FieldNames(const QString &) override { return {}; }
    QStringList CollectionNames() override { return {}; }
    QString DatabaseName() override { return {}; }
    std::unique_ptr<TDestBinding> NewCollectionBinding() override;
};
