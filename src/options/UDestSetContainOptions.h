#pragma once

#include "options/UDataConvertModel.h"
#include "options/UReferableItems.h"

class TDestOptions;

// An abstract container of many destination items (a database of collections).
class TDestSetContainOptions : public TDataConvertModel {
public:
    // Points destOptions at the destination of items.
    virtual void ConfigDestOptions(TDestOptions &destOptions, const TReferableItems &items) = 0;
    // Whether name is not yet in the container; false by default.
    virtual bool IsNewItem(const QString &name) const;
    virtual QString ContainerName() const = 0;
    // Every "\" and "/" becomes "_".
    virtual QString LegalItemName(const QString &name) const;
    // Why the container would refuse an item of that name, or empty.
    virtual QString ItemNameProblem(const QString &) const { return {}; }
};
