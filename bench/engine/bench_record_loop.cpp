// The record loop's own cost per row and per value: a reader that hands out
// the same prepared row buffer and a writer that only looks at each value.
#include "engine/UBadFileCreator.h"
#include "engine/UGridConvertItem.h"
#include "engine/UGridDataConverter.h"
#include "engine/UProgressConvertOutputer.h"
#include "mongo/UMongoWriter.h"
#include "rows/UDataReader.h"
#include "rows/UDataWriter.h"
#include "source/UPartRowDataReader.h"

#include <QDir>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A reader over FRows identical rows: every row hands out the same FBuffer values, so the loop's
// cost is measured without any real source. FRowIndex counts rows from 1: with FRows = 3, Open
// sets it to 1, HasNext holds at 1, 2 and 3, and the third Next makes it 4, which ends the rows.
class TBufferReader : public TDataReader {
public:
    TBufferReader(int rows, int columns) : FRows(rows) {
        for (int c = 0; c < columns; ++c) {
            FNames << QStringLiteral("COL%1").arg(c);
            FBuffer.push_back(QStringLiteral("value %1 of a row").arg(c));
        }
    }
    // Resets to the first row on each open, so one reader serves every pass of the benchmark; with
    // no rows the index stays 0 and HasNext is false at once.
    void Open() override { FRowIndex = FRows > 0 ? 1 : 0; }
    void Close() override { FRowIndex = 0; }
    // Steps one row at a time and stops at index or just past the last row, whichever comes first.
    void GotoIndex(qint64 index) override {
        while (FRowIndex < index && HasNext())
            Next();
    }
    bool HasNext() override { return FRowIndex >= 1 && FRowIndex <= FRows; }
    void Next() override { ++FRowIndex; }
    QString FieldName(int index) const override { return FNames.at(index); }
    // Returns a reference into the shared buffer, not a copy; index must be below ColumnCount.
    const QString &Value(int index) override { return FBuffer[static_cast<size_t>(index)]; }
    qint64 TotalRows() override { return FRows; }
    int ColumnCount() const override { return static_cast<int>(FBuffer.size()); }
    // Changes a value for every row at once, since all rows share the buffer.
    void SetBufferValue(int index, const QString &value) { FBuffer[static_cast<size_t>(index)] = value; }
    QString SourceDesc() const override { return QStringLiteral("From Table: BENCH"); }
    QString BadFileName() override { return QDir::tempPath() + QStringLiteral("/bench_bad.csv"); }

private:
    int FRows;
    QStringList FNames;
    std::vector<QString> FBuffer;
};

// A writer with no output: it only adds up the lengths of a row's values, so what is timed is the
// loop handing the values over.
class TLengthWriter : public TDataWriter {
public:
    explicit TLengthWriter(int columns) {
        for (int c = 0; c < columns; ++c)
            FColumns << QStringLiteral("COL%1").arg(c);
    }
    const QStringList &Columns() const override { return FColumns; }
    void ClearValues() override { FRowLength = 0; }
    void SetValue(int, const QString &value) override { FRowLength += value.size(); }
    // Passing the row's total to DoNotOptimize keeps the compiler from dropping the summing.
    void Write() override { benchmark::DoNotOptimize(FRowLength); }

private:
    QStringList FColumns;
    qsizetype FRowLength = 0;
};

// The collection writer's typing of every value, without the insert: what the
// loop costs when each row becomes a document.
class TTypingOnlyWriter : public TMongoWriter {
public:
    explicit TTypingOnlyWriter(int columns) {
        QStringList names;
        for (int c = 0; c < columns; ++c)
            names << QStringLiteral("COL%1").arg(c);
        SetFieldNames(names);
    }
    // The built document goes to DoNotOptimize and nowhere else, so no insert is timed.
    void Write() override { benchmark::DoNotOptimize(CurrentDocument()); }
};

// A row of ordinary values: names, codes with leading zeros, integers,
// amounts, dates, timestamps, flags and an empty value, cycled over the columns.
class TTypedRowReader : public TBufferReader {
public:
    // Column c gets sample c % 10, so with 50 columns each sample appears five times and column 12
    // holds 12345.
    TTypedRowReader(int rows, int columns) : TBufferReader(rows, columns) {
        static const char *const samples[] = {"Smith",   "00721",      "12345",
                                              "1234.50", "2024-01-31", "2024-01-31 12:34:56.789",
                                              "true",    "",           "a note of some thirty characters",
                                              "-98765"};
        for (int c = 0; c < columns; ++c)
            SetBufferValue(c, QString::fromLatin1(samples[c % 10]));
    }
};

class TBenchItem : public TGridConvertItem {
public:
    TBenchItem(TDataReader &reader, TDataWriter &writer) : FReader(reader), FWriter(writer) {}
    void Prepare() override {}
    void DoAfterDataReaderOpen() override { FBadFile.Init(&FReader); }
    TDataReader *DataReader() const override { return &FReader; }
    TDataWriter *DataWriter() const override { return &FWriter; }
    TBadFileCreator *BadFileCreator() const override { return &FBadFile; }
    int ErrorsToAllow() const override { return 50; }
    bool NTo1Mode() const override { return false; }
    bool FirstItem() const override { return true; }
    bool LastItem() const override { return true; }

private:
    TDataReader &FReader;
    TDataWriter &FWriter;
    // Mutable because BadFileCreator is const yet hands out a pointer through which the file can
    // be changed.
    mutable TBadFileCreator FBadFile;
};

// Rows per Execute; the counters below multiply the iteration count by it.
constexpr int Rows = 200000;

// Arguments: columns per row; whether a window outputer with its progress
// handler is bound; whether the rows pass through a row window.
void BM_RecordLoop(benchmark::State &state) {
    const int columns = static_cast<int>(state.range(0));
    TBufferReader source(Rows, columns);
    // Built on every run but read only when the window argument is set, so the two cases differ
    // only in which reader the item gets.
    TPartRowDataReader window(&source, 1, Rows);
    TDataReader &reader = state.range(2) ? static_cast<TDataReader &>(window) : source;
    TLengthWriter writer(columns);
    TBenchItem item(reader, writer);
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    TProgressConvertOutputer outputer;
    // The outputer is bound to the converter's status only in the outputer runs, so its progress
    // handling is timed just there.
    if (state.range(1)) {
        outputer.SetStatus(&converter.Status());
        outputer.Bind();
    }
    for (auto _ : state)
        converter.Execute();
    // Rows read over all iterations; with 5 iterations that is 1,000,000.
    const double rows = static_cast<double>(state.iterations()) * Rows;
    // Seconds per row and per value (shown with SI prefixes: 40n = 40 ns).
    state.counters["per_row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_value"] =
        benchmark::Counter(rows * columns, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Rows of typical values through the collection writer's typing (no insert).
void BM_RecordLoopTyping(benchmark::State &state) {
    const int columns = static_cast<int>(state.range(0));
    TTypedRowReader reader(Rows, columns);
    TTypingOnlyWriter writer(columns);
    TBenchItem item(reader, writer);
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    for (auto _ : state)
        converter.Execute();
    const double rows = static_cast<double>(state.iterations()) * Rows;
    state.counters["per_row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_value"] =
        benchmark::Counter(rows * columns, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

// Typing is measured at 10 and 50 columns, the same sizes as the bare loop's runs.
BENCHMARK(BM_RecordLoopTyping)->ArgNames({"columns"})->Args({10})->Args({50})->Unit(benchmark::kMillisecond);

// Columns 1, 10 and 50 give the bare loop; the last two runs add the outputer, then the window, at
// 10 columns, so each addition's cost is the difference from the run before it.
BENCHMARK(BM_RecordLoop)
    ->ArgNames({"columns", "outputer", "window"})
    ->Args({1, 0, 0})
    ->Args({10, 0, 0})
    ->Args({50, 0, 0})
    ->Args({10, 1, 0})
    ->Args({10, 1, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
