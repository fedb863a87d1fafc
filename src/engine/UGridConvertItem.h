#pragma once

class TDataReader;
class TDataWriter;
class TBadFileCreator;

// What the record loop asks of the item it runs: prepare the reader and the
// writer, hand them out with the bad-file creator and the error allowance,
// check the open reader, and say whether the destination is shared by
// several items. The convert item implements it; tests give the loop small
// items of their own.
class TGridConvertItem {
public:
    virtual ~TGridConvertItem() = default;

    // Option preparation, reader and writer creation, row selection, writer initialisation.
    virtual void Prepare() = 0;
    // Called right after the reader is opened: bad file binding and column-count check.
    virtual void DoAfterDataReaderOpen() = 0;

    virtual TDataReader *DataReader() const = 0;
    virtual TDataWriter *DataWriter() const = 0;
    virtual TBadFileCreator *BadFileCreator() const = 0;
    // 0 or less: no limit.
    virtual int ErrorsToAllow() const = 0;

    // Flags of the destination options: several items write into one
    // destination, and whether this is the first or the last of them.
    virtual bool NTo1Mode() const = 0;
    virtual bool FirstItem() const = 0;
    virtual bool LastItem() const = 0;
};
