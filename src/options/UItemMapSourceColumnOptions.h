#pragma once

#include "options/UDataConvertModel.h"
#include "options/UItemMapItem.h"

#include <QList>
#include <QStringList>

class TSourceSetOptions;
class TDestSetOptions;

// The source side of the per-item map; the items belong to the map.
class TItemMapSourceColumnOptions : public TDataConvertModel {
public:
    // Writes and reads nothing.
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    // Always true.
    bool SameAs(const TDataConvertModel &other) const override;

    void SetItems(QList<TItemMapItem> *items) { FItems = items; }
    void SetSourceSet(TSourceSetOptions *sourceSet) { FSourceSet = sourceSet; }
    void SetDestSet(TDestSetOptions *destSet) { FDestSet = destSet; }
    // Clears the items and adds one selected item per name.
    void SetItemsFromNames(const QStringList &names);

protected:
    QList<TItemMapItem> *Items() const { return FItems; }
    TSourceSetOptions *SourceSet() const { return FSourceSet; }
    TDestSetOptions *DestSet() const { return FDestSet; }

private:
    QList<TItemMapItem> *FItems = nullptr;
    TSourceSetOptions *FSourceSet = nullptr;
    TDestSetOptions *FDestSet = nullptr;
};
