/*
 * Declares a destination set of many items in one container, owning container options that the
 * factory creates for the item type. Persistence and comparison cover only the container, while
 * ConfigItem configures the shared DestOptions for one item at a time.
 */
#pragma once

#include "options/UDestSetContainOptions.h"
#include "options/UDestSetOptions.h"
#include "options/UOptionsObjectFactory.h"

#include <memory>

// Many collections of one database; DestOptions is re-pointed for every item
// and not persisted.
class TNItemDestSetOptions : public TDestSetOptions {
public:
    // factory defaults to the process-wide factory, which must be able to create container options
    // for itemType.
    TNItemDestSetOptions(const QString &itemType,
                         TOptionsObjectFactory &factory = TOptionsObjectFactory::ProcessWide());
    ~TNItemDestSetOptions() override;

    // ContainOptions only.
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;
    void Refresh() override;

    void ConfigItem(const TReferableItems &items) override;
    // The container's name.
    QString DisplayName() const override;

    TDestSetContainOptions &ContainOptions() { return *FContainOptions; }
    const TDestSetContainOptions &ContainOptions() const { return *FContainOptions; }

private:
    // ContainOptions and every delegating method dereference this pointer, so the factory must
    // return an object.
    std::unique_ptr<TDestSetContainOptions> FContainOptions;
};
