#pragma once

#include "options/UDataConvertModel.h"
#include "options/UDestOptions.h"
#include "options/UOptionsObjectFactory.h"
#include "options/UReferableItems.h"

#include <memory>

// An abstract destination set: owns the destination options of the current item.
class TDestSetOptions : public TDataConvertModel {
public:
    // DestOptions comes from the factory for the item type.
    TDestSetOptions(const QString &destType,
                    TOptionsObjectFactory &factory = TOptionsObjectFactory::ProcessWide());
    ~TDestSetOptions() override;

    // Points DestOptions at one prepared item.
    virtual void ConfigItem(const TReferableItems &items) = 0;
    virtual QString DisplayName() const = 0;

    const QString &DestType() const { return FDestType; }
    TDestOptions &DestOptions() { return *FDestOptions; }
    const TDestOptions &DestOptions() const { return *FDestOptions; }

private:
    QString FDestType;
    std::unique_ptr<TDestOptions> FDestOptions;
};
