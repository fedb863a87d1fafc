#pragma once

#include "engine/UGridConvertItem.h"

#include <QString>

#include <memory>

class TSourceOptions;
class TDestOptions;
class TConvertRowsSelectOptions;
class TConvertMiscOptions;
class TDataReader;
class TDataWriter;
class TBadFileCreator;

// One unit of conversion: the current source into the current destination with
// the session's row selection and error allowance. A session owns one item and
// re-points it at every item's options (TConvertSession::ConfigOne); the record
// loop asks it to Prepare and then reads DataReader, DataWriter and BadFileCreator.
class TConvertItem : public TGridConvertItem {
public:
    TConvertItem();
    ~TConvertItem() override;
    TConvertItem(const TConvertItem &) = delete;
    TConvertItem &operator=(const TConvertItem &) = delete;

    // Called by the session for every item; none of these is owned.
    void SetOptions(TSourceOptions *sourceOptions, TDestOptions *destOptions,
                    TConvertRowsSelectOptions *rowsSelectOptions, TConvertMiscOptions *miscOptions);

    // A new run of the session: bad-file names are free again, and a shared
    // destination is prepared again by the first item that prepares.
    void StartRun();
    // Whether the record loop is to run for the current item.
    bool NeedConvert() const;
    // The session's "ErrorsToAllow"; 0 or less means no limit.
    int ErrorsToAllow() const override;

    // Before the reader opens: prepares the options, takes their reader and
    // writer (a shared destination keeps the first item's writer), narrows the
    // reader to the selected row range, lets the writer learn the source.
    void Prepare() override;
    // Right after the reader opened: the bad file learns its columns, and a
    // writer with fewer columns than the reader fails the item.
    void DoAfterDataReaderOpen() override;

    TSourceOptions *SourceOptions() const { return FSourceOptions; }
    TDestOptions *DestOptions() const { return FDestOptions; }
    TConvertRowsSelectOptions *RowsSelectOptions() const { return FRowsSelectOptions; }
    TConvertMiscOptions *MiscOptions() const { return FMiscOptions; }
    // Valid after Prepare; possibly a row-range reader around the source's reader.
    TDataReader *DataReader() const override { return FDataReader; }
    // Owned by the destination options.
    TDataWriter *DataWriter() const override { return FDataWriter; }
    TBadFileCreator *BadFileCreator() const override { return FBadFileCreator.get(); }
    // The destination options' flags for several items sharing one destination.
    bool NTo1Mode() const override;
    bool FirstItem() const override;
    bool LastItem() const override;

private:
    // Raises "Error: Skip rows (N) >= Total rows (M)" when a known total leaves no row after the skip.
    void CheckSkipRows(qint64 total) const;
    void ConfigDataReaderWithConvertRowsSelectOptions();
    bool IsLaterItemOfSharedDest() const;
    void PrepareDest();

    TSourceOptions *FSourceOptions = nullptr;
    TDestOptions *FDestOptions = nullptr;
    TConvertRowsSelectOptions *FRowsSelectOptions = nullptr;
    TConvertMiscOptions *FMiscOptions = nullptr;
    TDataReader *FDataReader = nullptr;
    TDataWriter *FDataWriter = nullptr;
    // The row-range wrapper made for the current item, when rows are limited.
    std::unique_ptr<TDataReader> FPartReader;
    // The reader the row window is over, which counts the rows.
    TDataReader *FRowSource = nullptr;
    std::unique_ptr<TBadFileCreator> FBadFileCreator;
    // An item of this run prepared the destination several items share.
    bool FSharedDestPrepared = false;
};
