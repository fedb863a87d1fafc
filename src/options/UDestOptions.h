#pragma once

#include "options/UDataConvertModel.h"
#include "options/UDestBinding.h"
#include "options/UDestItemInfo.h"

#include <QStringList>
#include <memory>

class TDataWriter;

// An abstract destination: the destination fields (entry i belongs to the
// i-th selected source column) with their formats, NULLIF values and flags,
// and the row sink handed to the conversion.
class TDestOptions : public TDataConvertModel {
public:
    TDestOptions();
    ~TDestOptions() override;

    // DestFields, formats and NULLIF values equal as texts.
    bool SameAs(const TDataConvertModel &other) const override;

    // Hands the current settings to the row sink.
    virtual void ConfigWriter() = 0;
    // Whether the record loop runs for the current item; yes.
    virtual bool NeedConvert() const;
    virtual QString DisplayName() const;
    virtual QString ItemName() const;
    // The row sink; owned by the destination.
    TDataWriter *DataWriter();

    // Refresh, then ConfigWriter.
    void PrepareConvert();

    void ClearDestFields();
    void AddDestField(const TDestItemInfo &info);
    const QStringList &DestFields() const { return FDestFields; }
    int DestFieldCount() const { return FDestFields.size(); }
    QString DestFieldName(int index) const;
    QString DestFieldFormat(int index) const;
    QString DestFieldNullIf(int index) const;
    bool DestFieldFlag(int index) const;
    // "name=value" pairs, keyed by field name.
    const QStringList &Formats() const { return FFormats; }
    const QStringList &NullIfs() const { return FNullIfs; }
    const QStringList &FlaggedFields() const { return FFlaggedFields; }

    // Set by the many-to-many item map once the item is prepared.
    bool Prepared() const { return FPrepared; }
    void SetPrepared(bool value) { FPrepared = value; }
    // Set by the many-to-one item map: several items share this destination.
    bool NTo1Mode() const { return FNTo1Mode; }
    void SetNTo1Mode(bool value) { FNTo1Mode = value; }
    bool FirstItem() const { return FFirstItem; }
    void SetFirstItem(bool value) { FFirstItem = value; }
    bool LastItem() const { return FLastItem; }
    void SetLastItem(bool value) { FLastItem = value; }

protected:
    // The subclass creates the binding of its row sink while it is constructed.
    void SetBinding(std::unique_ptr<TDestBinding> binding) { FBinding = std::move(binding); }
    TDestBinding *Binding() { return FBinding.get(); }

private:
    QStringList FDestFields;
    QStringList FFormats;
    QStringList FNullIfs;
    QStringList FFlaggedFields;
    bool FPrepared = false;
    bool FNTo1Mode = false;
    bool FFirstItem = false;
    bool FLastItem = false;
    std::unique_ptr<TDestBinding> FBinding;
};
