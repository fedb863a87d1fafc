#pragma once

#include "options/UDataConvertModel.h"

#include <QStringList>

class TSourceSetOptions;
class TDestSetOptions;

// An abstract mapping of source items to destination items. The sets belong
// to the session; the map only refers to them.
class TItemMapOptions : public TDataConvertModel {
public:
    virtual void SetSourceSet(TSourceSetOptions *sourceSet);
    virtual void SetDestSet(TDestSetOptions *destSet);
    // The source set's count by default.
    virtual int ItemCount() const;
    // Prepares the options of item index; answers whether it is the last item
    // of a shared destination (many-to-one), false otherwise.
    virtual bool PrepareItem(int index) = 0;
    // Nothing by default.
    virtual void AfterItem(int index);
    // Why the items cannot be written as mapped (a destination name the
    // destination refuses, two items writing into one destination), naming the
    // items; empty when they can, and by default.
    virtual QString DestinationProblem() const { return {}; }
    // Source items chosen for the run that no entry of the map names: they
    // are not converted.
    virtual QStringList UnmappedItems() const { return {}; }

    TSourceSetOptions *SourceSet() const { return FSourceSet; }
    TDestSetOptions *DestSet() const { return FDestSet; }

private:
    TSourceSetOptions *FSourceSet = nullptr;
    TDestSetOptions *FDestSet = nullptr;
};
