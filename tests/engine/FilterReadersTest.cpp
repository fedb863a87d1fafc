/*
 * Tests reader wrappers and their texts. A row window takes a 1-based first source row and a row
 * count over another reader. A column adapter shows a mapped subset of the source columns in map
 * order. The window's total is the load clamped to the rows left after the skip and never below 0.
 * When the source cannot count, the total is -1 and the window ends when the source runs out.
 */
#include "support/MemoryRows.h"

#include "engine/UGridDataConverter.h"
#include "source/UPartColumnDataReaderAdapter.h"
#include "source/UPartRowDataReader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace memrows;

namespace {

struct WindowCase {
    int SourceRows;
    int CountAnswer; // what the source says it holds
    int Skip;
    int Load;
    int ExpectedTotal;
    std::vector<int> ExpectedSourceRows; // converted rows, by their number in the source
};

class RowWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(RowWindow, DeliversTheSelectedRowsOnly) {
    const WindowCase c = GetParam();
    QTemporaryDir dir;
    TMemoryReader source(MakeColumns(1), MakeRows(c.SourceRows, 1));
    source.CountAnswer = c.CountAnswer;
    source.BadFile = dir.filePath("w_bad.csv");
    // The window takes the first source row, 1-based, so skipping Skip rows starts at Skip + 1.
    TPartRowDataReader window(&source, c.Skip + 1, c.Load);
    TMemoryWriter writer(MakeColumns(1));
    TMemoryItem item(window, writer);
    TGridDataConverter converter;
    converter.SetConvertItem(&item);

    EXPECT_EQ(window.TotalRows(), c.ExpectedTotal);
    converter.Execute();

    std::vector<int> converted;
    for (const QStringList &row : writer.Written)
        converted.push_back(row[0].mid(1, row[0].indexOf('c') - 1).toInt());
    EXPECT_EQ(converted, c.ExpectedSourceRows);
}

// Examples: 10 rows, skip 3, load 4 gives source rows 4 to 7; 3 rows, skip 5 gives 0, not -2; a
// load of 0 or -3 gives no rows. With a count of -1 the total is -1, and 4 rows, skip 2, load 9
// delivers only rows 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowWindow,
    ::testing::Values(WindowCase{3, 3, 0, 5, 3, {1, 2, 3}}, WindowCase{3, 3, 2, 5, 1, {3}},
                      WindowCase{3, 3, 5, 5, 0, {}}, // skip beyond the total: never negative
                      WindowCase{10, 10, 3, 4, 4, {4, 5, 6, 7}}, WindowCase{100, 100, 99, 5, 1, {100}},
                      WindowCase{5, 5, 1, 0, 0, {}}, WindowCase{5, 5, 1, -3, 0, {}},
                      // A source that cannot count: the window ends by itself.
                      WindowCase{10, -1, 2, 3, -1, {3, 4, 5}}, WindowCase{4, -1, 2, 9, -1, {3, 4}}));

TEST(RowWindowReader, NumbersRowsFromOneButNamesThemByTheirSourceRow) {
    TMemoryReader source(MakeColumns(1), MakeRows(3, 1));
    // The window starts at source row 3, so its first row, index 1, is shown and read as source
    // row 3.
    TPartRowDataReader window(&source, 3, 5);
    // Before Open the position text reads row 0.
    EXPECT_EQ(window.PositionText(), " Row 0"); // before any open
    window.Open();
    window.GotoIndex(1);
    EXPECT_EQ(window.RowIndex(), 1);
    EXPECT_EQ(window.PositionText(), " Row 3");
    EXPECT_EQ(window.Value(0), "r3c0");
    EXPECT_EQ(window.Description(), "FilterDataReader class TPartRowDataReader\r\n"
                                    " DataReader class TMemoryReader\r\n Desc: From Table: MEM.ROWS");
}

TEST(RowWindowReader, CountsTablesBeyondTwoBillionRows) {
    TMemoryReader source(MakeColumns(1), MakeRows(3, 1));
    // A count of five billion needs 64 bits. A window starting past 2^31 still has more than 10
    // rows left, so its total is 10.
    source.CountAnswer = 5'000'000'000LL;
    // The largest skip a session allows: the window starts past 2^31.
    TPartRowDataReader window(&source, qint64(2147483647) + 1, 10);
    EXPECT_EQ(window.TotalRows(), 10);
    // Starting at row 1 with the largest 32-bit load gives exactly that load, since the source
    // holds more.
    TPartRowDataReader rest(&source, 1, 2147483647);
    EXPECT_EQ(rest.TotalRows(), 2147483647);
    source.CountAnswer = 4'000'000'000LL;
    EXPECT_EQ(source.TotalRows(), 4'000'000'000LL);
}

TEST(ContractTexts, ReaderAndWriterDescribeThemselvesByClassName) {
    TMemoryReader reader(MakeColumns(1), {});
    EXPECT_EQ(reader.Description(), "DataReader class TMemoryReader\r\n Desc: From Table: MEM.ROWS");
    TMemoryWriter writer(MakeColumns(3));
    EXPECT_EQ(writer.GetInfo(), "DataWriter class TMemoryWriter\r\n Desc: To Collection: rows");
    EXPECT_EQ(writer.WriteColumnCount(), 3);
    EXPECT_EQ(TMemoryWriter(QStringList{}).WriteColumnCount(), 0);
}

TEST(ColumnSubsetReader, ShowsMappedColumnsInMapOrder) {
    TMemoryReader source(QStringList{"A", "B", "C"}, {{"a1", "b1", "c1"}});
    source.Shout = true;
    TPartColumnDataReaderAdapter adapter;
    // The map holds source column indexes as text, so "2", "0" shows C and then A. FilteredValue
    // goes through the source's filter, which makes it upper case here.
    TDataReader *columns = adapter.Wrap(&source, QStringList{"2", "0"});
    columns->Open();
    EXPECT_EQ(columns->ColumnCount(), 2);
    EXPECT_EQ(columns->FieldName(0), "C");
    EXPECT_EQ(columns->FieldName(1), "A");
    EXPECT_EQ(columns->Value(0), "c1");
    EXPECT_EQ(columns->FilteredValue(1), "A1");
    EXPECT_EQ(columns->TotalRows(), 1);

    // The adapter can wrap again with a new map; without another Open, the new wrapper reads the
    // row the source is already on.
    TDataReader *again = adapter.Wrap(&source, QStringList{"1"});
    EXPECT_EQ(again->ColumnCount(), 1);
    EXPECT_EQ(again->Value(0), "b1");
}

} // namespace
