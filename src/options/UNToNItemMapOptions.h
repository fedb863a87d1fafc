#pragma once

#include "options/UItemMapDestColumnOptions.h"
#include "options/UItemMapItem.h"
#include "options/UItemMapOptions.h"
#include "options/UItemMapSourceColumnOptions.h"
#include "options/UOptionsObjectFactory.h"

#include <QList>
#include <memory>

class TConvertTypeOptions;

// Many tables to as many collections, one selected item each.
class TNToNItemMapOptions : public TItemMapOptions {
public:
    // The column objects come from the factory for the source and destination types.
    TNToNItemMapOptions(const TConvertTypeOptions &convertTypeOptions,
                        TOptionsObjectFactory &factory = TOptionsObjectFactory::ProcessWide());
    ~TNToNItemMapOptions() override;

    // SourceColumnOptions, then DestColumnOptions.
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    // Same items in the same order and DestColumnOptions alike.
    bool SameAs(const TDataConvertModel &other) const override;

    void SetSourceSet(TSourceSetOptions *sourceSet) override;
    void SetDestSet(TDestSetOptions *destSet) override;
    // The number of selected items.
    int ItemCount() const override;
    bool PrepareItem(int index) override;
    QString DestinationProblem() const override;
    // Selected tables without an entry in the collection maps.
    QStringList UnmappedItems() const override;
    void AfterItem(int index) override;

    // The position in Items of the index-th selected item; raises
    // "TNToNItemMapOptions.GetOriginIndex(" + index + ")" when there is none.
    int GetOriginIndex(int index) const;

    QList<TItemMapItem> &Items() { return FItems; }
    const QList<TItemMapItem> &Items() const { return FItems; }
    TItemMapSourceColumnOptions &SourceColumnOptions() { return *FSourceColumnOptions; }
    TItemMapDestColumnOptions &DestColumnOptions() { return *FDestColumnOptions; }
    const TItemMapDestColumnOptions &DestColumnOptions() const { return *FDestColumnOptions; }

private:
    QList<TItemMapItem> FItems;
    std::unique_ptr<TItemMapSourceColumnOptions> FSourceColumnOptions;
    std::unique_ptr<TItemMapDestColumnOptions> FDestColumnOptions;
};
