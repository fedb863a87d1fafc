#pragma once

#include "options/UDataConvertModel.h"

#include <QStringList>

class TSourceOptions;

// An abstract choice of the items of a many-item source set.
class TSourceSetChoiceOptions : public TDataConvertModel {
public:
    // Name translations between the set and its items; unchanged by default.
    virtual QString SourceNameToItemName(const QString &name) const;
    virtual QString ItemNameToSourceName(const QString &name) const;
    virtual QString FirstItem() const = 0;
    virtual int ItemCount() const = 0;
    virtual void ConfigSourceOptions(TSourceOptions &sourceOptions, int index) = 0;
    // -1 when absent.
    virtual int IndexOfItem(const QString &name) const = 0;
    virtual QStringList ItemNames() const = 0;
    virtual QString SchemaName() const = 0;
    // The source name unchanged: a new collection is named after its table.
    virtual QString MakeDestName(const QString &sourceName) const;
    // Nothing by default.
    virtual void AfterConvert(const QStringList &succeededItems);
};
