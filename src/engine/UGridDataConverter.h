#pragma once

#include "engine/UIterativeConverter.h"

class TGridConvertItem;
class TDataReader;
class TDataWriter;
class TBadFileCreator;

// The record loop over a convert item: rows from the item's reader into the
// item's writer, failed rows into the item's bad file.
class TGridDataConverter : public TIterativeConverter {
public:
    TGridDataConverter();
    ~TGridDataConverter() override;

    // The item to run (the session's convert item; not owned); set by the
    // session executor before Execute.
    void SetConvertItem(TGridConvertItem *item) { FConvertItem = item; }
    TGridConvertItem *ConvertItem() const { return FConvertItem; }

    int ColumnCount() const { return FColumnCount; }
    TDataReader *DataReader() const { return FDataReader; }
    TDataWriter *DataWriter() const { return FDataWriter; }
    TBadFileCreator *BadFileCreator() const { return FBadFileCreator; }

protected:
    void Init() override;
    void StartConvert() override;
    void EndConvert() override;
    void Cleanup() override;
    bool HasNext() override;
    void Next() override;
    void ConvertOneRecord() override;
    bool IgnoreTotalRows() override;
    void CalcTotalRows() override;
    int GetRowIndex() override;

private:
    void HandleReadError(const std::exception &e);
    void HandleSetValueError(int index, const QString &value, const std::exception &e);
    void HandleWriteError(const std::exception &e);
    bool SharedNotFirst() const;
    bool SharedNotLast() const;

    TGridConvertItem *FConvertItem = nullptr;
    int FColumnCount = 0;
    TDataReader *FDataReader = nullptr;
    TDataWriter *FDataWriter = nullptr;
    TBadFileCreator *FBadFileCreator = nullptr;
};
