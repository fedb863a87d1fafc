#pragma once

#include "engine/UGridConvertItem.h"

class TConvertItem;

// The record loop's view of a session's convert item: its operations, its
// bad-file creator and its destination options' shared-destination flags.
class TConvertItemLink : public TGridConvertItem {
public:
    explicit TConvertItemLink(TConvertItem &item) : FItem(item) {}

    void Prepare() override;
    void DoAfterDataReaderOpen() override;
    TDataReader *DataReader() const override;
    TDataWriter *DataWriter() const override;
    TBadFileCreator *BadFileCreator() const override;
    int ErrorsToAllow() const override;
    bool NTo1Mode() const override;
    bool FirstItem() const override;
    bool LastItem() const override;

private:
    TConvertItem &FItem;
};
