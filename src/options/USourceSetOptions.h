#pragma once

#include "options/UDataConvertModel.h"
#include "options/UOptionsObjectFactory.h"
#include "options/USourceOptions.h"

#include <QStringList>
#include <memory>

// An abstract source set: owns the source options that describe the current item.
class TSourceSetOptions : public TDataConvertModel {
public:
    // SourceOptions comes from the factory for the item type.
    TSourceSetOptions(const QString &sourceType,
                      TOptionsObjectFactory &factory = TOptionsObjectFactory::ProcessWide());
    ~TSourceSetOptions() override;

    // Called once after the last item with the display names of the items
    // that converted without failures; nothing by default.
    virtual void AfterConvert(const QStringList &succeededItems);
    // Makes SourceOptions describe item index.
    virtual void ConfigItem(int index) = 0;
    virtual int ItemCount() const = 0;
    virtual QString DisplayName() const = 0;

    const QString &SourceType() const { return FSourceType; }
    TSourceOptions &SourceOptions() { return *FSourceOptions; }
    const TSourceOptions &SourceOptions() const { return *FSourceOptions; }

private:
    QString FSourceType;
    std::unique_ptr<TSourceOptions> FSourceOptions;
};
