#pragma once

#include "options/UDestBinding.h"

#include <QString>
#include <QStringList>
#include <memory>

// The MongoDB side as the option objects see it: the field names of a
// collection, the collections and name of the target database and the making
// of a collection writer. The MongoDB layer installs its own implementation at
// start-up; until then a substitute answers with empty lists and a writer that
// does nothing.
class TDestAccess {
public:
    virtual ~TDestAccess() = default;

    // The top-level field names of the collection's first document.
    virtual QStringList FieldNames(const QString &collection) = 0;
    virtual QStringList CollectionNames() = 0;
    virtual QString DatabaseName() = 0;
    virtual std::unique_ptr<TDestBinding> NewCollectionBinding() = 0;

    // The process-wide access; the substitute until SetCurrent installs another.
    static TDestAccess &Current();
    // Not owned; nullptr restores the substitute.
    static void SetCurrent(TDestAccess *access);
};
