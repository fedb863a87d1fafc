#pragma once

#include "engine/UBadFileCreator.h"
#include "engine/UGridConvertItem.h"
#include "rows/UDataReader.h"
#include "rows/UDataWriter.h"

#include <QSet>
#include <QStringList>

#include <optional>
#include <ostream>
#include <vector>

// Readable failure output for texts.
inline void PrintTo(const QString &text, std::ostream *os) {
    *os << '"' << text.toStdString() << '"';
}

// Small in-memory implementations of the row source and row sink contracts,
// for driving the record loop without a database.
namespace memrows {

using TRows = std::vector<QStringList>;

// Rows held in memory; a cell named in FailingReads raises from FilteredValue.
// FilteredValue upper-cases values when Shout is on, so tests can tell the
// converted value from the raw one.
class TMemoryReader : public TDataReader {
public:
    TMemoryReader(QStringList columns, TRows rows) : Columns(std::move(columns)), Rows(std::move(rows)) {}

    QStringList Columns;
    TRows Rows;
    // What TotalRows answers; the number of rows when unset.
    std::optional<qint64> CountAnswer;
    QSet<QPair<int, int>> FailingReads; // (1-based row, column)
    QSet<QPair<int, int>> NullCells;    // (1-based row, column): NULL, with the empty text
    std::vector<TColumnType> Types;     // what ColumnType answers; Unknown when unset
    bool Shout = false;
    QString BadFile;
    int OpenCount = 0;
    int CloseCount = 0;

    void Open() override;
    void Close() override;
    void GotoIndex(qint64 index) override;
    bool HasNext() override { return FRowIndex >= 1 && FRowIndex <= static_cast<int>(Rows.size()); }
    void Next() override { ++FRowIndex; }
    QString FieldName(int index) const override { return Columns.at(index); }
    const QString &Value(int index) override;
    const QString &FilteredValue(int index) override;
    bool IsNull(int index) override { return NullCells.contains({FRowIndex, index}); }
    TColumnType ColumnType(int index) const override {
        return index < static_cast<int>(Types.size()) ? Types[static_cast<size_t>(index)]
                                                      : TColumnType::Unknown;
    }
    qint64 TotalRows() override { return CountAnswer ? *CountAnswer : static_cast<int>(Rows.size()); }
    int ColumnCount() const override { return static_cast<int>(Columns.size()); }
    QString SourceDesc() const override { return QStringLiteral("From Table: MEM.ROWS"); }
    QString BadFileName() override { return BadFile; }
    void SetHasHeaderRow(bool value) { FHasHeaderRow = value; }

private:
    QString FShouted;
};

// Keeps every written row. A value equal to FailSetValue raises from SetValue,
// a row whose first value equals FailWrite raises from Write.
class TMemoryWriter : public TDataWriter {
public:
    explicit TMemoryWriter(QStringList columns) : FColumns(std::move(columns)) {}

    QString FailSetValue = QStringLiteral("BADSET");
    QString FailWrite = QStringLiteral("BADWRITE");
    bool FailBeforeWork = false;
    bool FailAfterWork = false;
    int BeforeWorkCount = 0;
    int AfterWorkCount = 0;
    int CommitCount = 0;
    int RollbackCount = 0;
    TRows Written;
    // What CountRecords answers, call by call; the rows written so far once
    // they are used up. A negative answer is a sink that cannot count.
    std::vector<qint64> CountAnswers;
    int CountCalls = 0;
    std::vector<TColumnType> SourceTypes;
    // What a NULL is kept as in Written.
    static inline const QString NullText = QStringLiteral("<null>");

    const QStringList &Columns() const override { return FColumns; }
    void SetSourceTypes(const std::vector<TColumnType> &types) override { SourceTypes = types; }
    void SetNull(int index) override { SetValue(index, NullText); }
    void BeforeWork() override;
    void AfterWork() override;
    QString Commit() override {
        ++CommitCount;
        return QString();
    }
    QString Rollback() override {
        ++RollbackCount;
        return QString();
    }
    void ClearValues() override;
    void SetValue(int index, const QString &value) override;
    void Write() override;
    QString GetDesc() const override { return QStringLiteral("To Collection: rows"); }
    qint64 CountRecords() override {
        const auto call = static_cast<size_t>(CountCalls++);
        return call < CountAnswers.size() ? CountAnswers[call] : static_cast<qint64>(Written.size());
    }

private:
    QStringList FColumns;
    QStringList FRow;
};

// An item over a reader and a writer, with its own bad-file creator.
class TMemoryItem : public TGridConvertItem {
public:
    TMemoryItem(TDataReader &reader, TDataWriter &writer) : Reader(&reader), Writer(&writer) {}

    TDataReader *Reader;
    TDataWriter *Writer;
    TBadFileCreator BadFile;
    int Allowance = 0;
    bool Shared = false;
    bool First = true;
    bool Last = true;

    void Prepare() override {}
    void DoAfterDataReaderOpen() override { BadFile.Init(Reader); }
    TDataReader *DataReader() const override { return Reader; }
    TDataWriter *DataWriter() const override { return Writer; }
    TBadFileCreator *BadFileCreator() const override { return const_cast<TBadFileCreator *>(&BadFile); }
    int ErrorsToAllow() const override { return Allowance; }
    bool NTo1Mode() const override { return Shared; }
    bool FirstItem() const override { return First; }
    bool LastItem() const override { return Last; }
};

// Rows "r<n>c<m>" with the given count and columns.
TRows MakeRows(int count, int columns);
QStringList MakeColumns(int count);

// The whole content of a file as bytes; empty when missing.
QByteArray ReadBytes(const QString &fileName);

} // namespace memrows
