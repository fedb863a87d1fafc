#pragma once

#include "options/UDataConvertModel.h"
#include "options/UItemMapItem.h"

#include <QList>

class TSourceSetOptions;
class TDestSetOptions;

// The destination side of the per-item map; the items belong to the map.
class TItemMapDestColumnOptions : public TDataConvertModel {
public:
    // Applies the map of one source item to the current source and destination options.
    virtual void ApplyItemMap(const QString &sourceName) = 0;
    // name unchanged by default.
    virtual QString ResolveDestName(const QString &name);
    // Nothing by default.
    virtual void AfterItem(int index);
    virtual QString DestNameAt(int index) const = 0;

    void SetItems(QList<TItemMapItem> *items) { FItems = items; }
    void SetSourceSet(TSourceSetOptions *sourceSet) { FSourceSet = sourceSet; }
    void SetDestSet(TDestSetOptions *destSet) { FDestSet = destSet; }

protected:
    QList<TItemMapItem> *Items() const { return FItems; }
    TSourceSetOptions *SourceSet() const { return FSourceSet; }
    TDestSetOptions *DestSet() const { return FDestSet; }

private:
    QList<TItemMapItem> *FItems = nullptr;
    TSourceSetOptions *FSourceSet = nullptr;
    TDestSetOptions *FDestSet = nullptr;
};
