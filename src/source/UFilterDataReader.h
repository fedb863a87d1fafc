#pragma once

#include "rows/UDataReader.h"

// A reader over another reader that changes what the engine sees without
// touching the source. Forwards everything; it does not own the wrapped
// reader and must not outlive it.
class TFilterDataReader : public TDataReader {
public:
    explicit TFilterDataReader(TDataReader *reader) : FReader(reader) {}

    TDataReader *Reader() const { return FReader; }

    qint64 RowIndex() const override { return FReader->RowIndex(); }
    qint64 PositionRow() const override { return FReader->PositionRow(); }
    QString PositionTextOf(qint64 row) const override { return FReader->PositionTextOf(row); }
    bool HasHeaderRow() const override { return FReader->HasHeaderRow(); }
    // "FilterDataReader class " + class name + CR LF + " " + the wrapped reader's Description.
    QString Description() const override;
    void Open() override { FReader->Open(); }
    void Close() override { FReader->Close(); }
    void GotoIndex(qint64 index) override { FReader->GotoIndex(index); }
    bool HasNext() override { return FReader->HasNext(); }
    void Next() override { FReader->Next(); }
    QString FieldName(int index) const override { return FReader->FieldName(index); }
    const QString &Value(int index) override { return FReader->Value(index); }
    const QString &FilteredValue(int index) override { return FReader->FilteredValue(index); }
    bool IsNull(int index) override { return FReader->IsNull(index); }
    TColumnType ColumnType(int index) const override { return FReader->ColumnType(index); }
    qint64 TotalRows() override { return FReader->TotalRows(); }
    int ColumnCount() const override { return FReader->ColumnCount(); }
    QString SourceDesc() const override { return FReader->SourceDesc(); }
    QString BadFileName() override { return FReader->BadFileName(); }

private:
    TDataReader *FReader;
};
