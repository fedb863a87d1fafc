#pragma once

#include "session/UTaskSession.h"

#include <memory>
#include <vector>

class TConvertSessionObjectFactory;
class TDataConvertModel;
class TConvertTypeOptions;
class TSourceSetOptions;
class TDestSetOptions;
class TItemMapOptions;
class TConvertRowsSelectOptions;
class TConvertMiscOptions;
class TConvertItem;

// One conversion of one kind: six option objects in a fixed order (convert
// type, source set, destination set, item map, rows selection, misc) and the
// convert item the record loop runs. The order of the options list is the order
// in which keys are written, read, compared and logged.
class TConvertSession : public TTaskSession {
public:
    // Takes over the convert type options; the sets and the item map come from
    // the factory, which must outlive the session.
    TConvertSession(TConvertSessionObjectFactory &factory,
                    std::unique_ptr<TConvertTypeOptions> convertTypeOptions);
    ~TConvertSession() override;

    void SaveToFile(const QString &fileName) override;
    // Reads and refreshes every option object in order; an error ends the read
    // and the session keeps what was read so far. A missing "ConvertType" is
    // taken from the kind registered for the file's extension.
    void LoadFromFile(const QString &fileName) override;
    bool SameAs(const TTaskSession &other) const override;
    void WriteOptions(const QString &fileName) override;
    bool IsEmpty() const override;
    std::unique_ptr<TTaskSession> NewOfSameKind() const override;
    // "From : " + source set + CR LF + "To : " + destination set.
    QString Describe() const override;

    // Makes item index current: the item map prepares it, every option object
    // logs its description, and the convert item takes the item's options.
    // Prepares item index; raises when its fields map names a field twice or
    // holds a name the stored map strings cannot carry.
    void ConfigOne(int index);
    void AfterConvertOne(int index);
    int ItemCount() const;
    // Chosen source items that the item map leaves out: not converted.
    QStringList UnmappedItems() const;
    bool NeedConvert() const;
    QString SourceItemName() const;
    QString DestItemName() const;

    TConvertTypeOptions &ConvertTypeOptions() const { return *FConvertTypeOptions; }
    TSourceSetOptions &SourceSetOptions() const { return *FSourceSetOptions; }
    TDestSetOptions &DestSetOptions() const { return *FDestSetOptions; }
    TItemMapOptions &ItemMapOptions() const { return *FItemMapOptions; }
    TConvertRowsSelectOptions &RowsSelectOptions() const { return *FRowsSelectOptions; }
    TConvertMiscOptions &MiscOptions() const { return *FMiscOptions; }
    const std::vector<std::unique_ptr<TDataConvertModel>> &OptionsList() const { return FOptionsList; }
    TConvertItem &ConvertItem() const { return *FConvertItem; }
    TConvertSessionObjectFactory &Factory() const { return FFactory; }

private:
    void LoadOptions(TDataConvertModel &options, const QString &fileName);

    void CheckItemNames() const;
    TConvertSessionObjectFactory &FFactory;
    TConvertTypeOptions *FConvertTypeOptions = nullptr;
    TSourceSetOptions *FSourceSetOptions = nullptr;
    TDestSetOptions *FDestSetOptions = nullptr;
    TItemMapOptions *FItemMapOptions = nullptr;
    TConvertRowsSelectOptions *FRowsSelectOptions = nullptr;
    TConvertMiscOptions *FMiscOptions = nullptr;
    // Owns the six objects above.
    std::vector<std::unique_ptr<TDataConvertModel>> FOptionsList;
    std::unique_ptr<TConvertItem> FConvertItem;
};
