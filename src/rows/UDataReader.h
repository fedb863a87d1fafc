#pragma once

#include "rows/UColumnType.h"

#include <QString>

// The row source the conversion engine pulls rows from. Every value leaves a
// reader as text; the destination decides how to type it.
//
// Values are handed out by reference into the reader's own row buffer so the
// record loop moves millions of values without copying one: a reference from
// Value/FilteredValue stays valid until the reader moves to another row
// (Next, GotoIndex) or closes.
class TDataReader {
public:
    TDataReader() = default;
    TDataReader(const TDataReader &) = delete;
    TDataReader &operator=(const TDataReader &) = delete;
    virtual ~TDataReader() = default;

    // The 1-based number of the current row of the underlying result; 0 before Open.
    virtual qint64 RowIndex() const { return FRowIndex; }
    // The current row's number in the source itself, which error texts use
    // (a reader over a window of rows still names rows as the source does).
    virtual qint64 PositionRow() const { return FRowIndex; }
    // " Row " + PositionRow, naming the row in error texts.
    QString PositionText() const { return PositionTextOf(PositionRow()); }
    // The same for a row read earlier, by its PositionRow.
    virtual QString PositionTextOf(qint64 row) const;
    virtual bool HasHeaderRow() const { return FHasHeaderRow; }
    // "DataReader class " + class name + CR LF + " Desc: " + SourceDesc.
    virtual QString Description() const;
    virtual void Open() = 0;
    virtual void Close() = 0;
    // Opens for a look at the first count rows; readers that can limit the read override it.
    virtual void OpenFirst(int count);
    virtual void GotoIndex(qint64 index) = 0;
    virtual bool HasNext() = 0;
    virtual void Next() = 0;
    virtual QString FieldName(int index) const = 0;
    // The raw text of column index (0-based) of the current row.
    virtual const QString &Value(int index) = 0;
    // The text the conversion hands to the destination; the raw text unless a
    // reader treats some columns per conversion.
    virtual const QString &FilteredValue(int index) { return Value(index); }
    // Whether column index (0-based) of the current row is NULL; its Value is
    // then the empty text, which an empty text of the source also is.
    virtual bool IsNull(int /*index*/) { return false; }
    // What column index holds, as far as the reader knows.
    virtual TColumnType ColumnType(int /*index*/) const { return TColumnType::Unknown; }
    // The rows this reader expects to deliver (a count taken before reading,
    // for progress only); -1 when it cannot count them.
    virtual qint64 TotalRows() = 0;
    virtual int ColumnCount() const = 0;
    virtual bool IsTotalRowsUntrusted() const { return false; }
    virtual QString SourceDesc() const = 0;
    virtual QString BadFileName() = 0;

    // The class name Description shows; the dynamic type's own name.
    virtual QString ClassName() const;

protected:
    qint64 FRowIndex = 0;
    bool FHasHeaderRow = false;
};
