// Cost of date recognition per value: detection runs once per field, parsing
// with the cached format once per value of every row.
#include "parsing/UDateFormatParser.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// A fixed US English locale, so the results do not depend on the machine's locale.
const QLocale English(QLocale::English, QLocale::UnitedStates);

// Twelve values mixing date shapes with numbers, plain text and an empty value, so detection is
// timed on misses as well as hits.
const QStringList MixedValues = {
    QStringLiteral("2020-01-02"),
    QStringLiteral("2020-01-02 03:04:05.123"),
    QStringLiteral("2020-01-02-03.04.05.123456"),
    QStringLiteral("01/02/2020"),
    QStringLiteral("15-JAN-20"),
    QStringLiteral("2020-01-02T03:04:05.123Z"),
    QStringLiteral("Thu, 02 Jan 2020 03:04:05 +0800"),
    QStringLiteral("42"),
    QStringLiteral("1.5"),
    QStringLiteral("hello world"),
    QStringLiteral("ACME-4711"),
    QStringLiteral(""),
};

void BM_ParserCreation(benchmark::State &state) {
    for (auto _ : state) {
        // Construction alone per iteration, to show what building a parser costs against reusing
        // one.
        TDateFormatParser parser(English);
        benchmark::DoNotOptimize(&parser);
    }
}
BENCHMARK(BM_ParserCreation)->Unit(benchmark::kMicrosecond);

void BM_DetectFormatMixed(benchmark::State &state) {
    const TDateFormatParser parser(English);
    for (auto _ : state)
        for (const QString &value : MixedValues)
            benchmark::DoNotOptimize(parser.DetectFormat(value));
    // Items count values, twelve per iteration.
    state.SetItemsProcessed(state.iterations() * MixedValues.size());
}
BENCHMARK(BM_DetectFormatMixed);

// One column: many distinct values parsed with the format detected from a
// sample, kept as the collection writer keeps it.
void ParseColumn(benchmark::State &state, const QString &sample, const QString &expectedFormat,
                 const QStringList &values) {
    const TDateFormatParser parser(English);
    const QString format = parser.DetectFormat(sample);
    // A sample detected in another format would time the wrong path, so the run is skipped
    // instead.
    if (format != expectedFormat) {
        state.SkipWithError("the sample is not detected in the expected format");
        return;
    }
    for (auto _ : state)
        for (const QString &value : values)
            benchmark::DoNotOptimize(parser.ParseByFormat(value, format));
    state.SetItemsProcessed(state.iterations() * values.size());
}

// Builds count texts starting at 2020-01-01 00:00:00.000 UTC, each 90,061 s and 7 ms after the one
// before (one day, hour, minute and second), so every field varies; in the timestamp shape the
// second value is 2020-01-02 01:01:01.007.
QStringList Column(const QString &shape, int count) {
    QStringList values;
    QDateTime moment(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < count; ++i, moment = moment.addSecs(86400 + 3661).addMSecs(7))
        values << moment.toString(shape);
    return values;
}

void BM_ParseTimestampFff(benchmark::State &state) {
    // Static, so the column is built once rather than on each run.
    static const QStringList values = Column(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), 256);
    ParseColumn(state, values.first(), QStringLiteral("yyyy-mm-dd hh24:mi:ss.fff"), values);
}
BENCHMARK(BM_ParseTimestampFff);

void BM_ParseDate(benchmark::State &state) {
    static const QStringList values = Column(QStringLiteral("yyyy-MM-dd"), 256);
    ParseColumn(state, values.first(), QStringLiteral("yyyy-mm-dd"), values);
}
BENCHMARK(BM_ParseDate);

void BM_ParseDB2Timestamp(benchmark::State &state) {
    // The literal 000 pads the milliseconds to six fraction digits, giving values such as
    // 2020-01-01-00.00.00.000000.
    static const QStringList values = Column(QStringLiteral("yyyy-MM-dd-HH.mm.ss.zzz000"), 256);
    ParseColumn(state, values.first(), QStringLiteral("yyyy-mm-dd-hh24.mi.ss.ffffff"), values);
}
BENCHMARK(BM_ParseDB2Timestamp);

void BM_ParseMonthName(benchmark::State &state) {
    static const QStringList values = Column(QStringLiteral("dd-MMM-yy"), 256);
    ParseColumn(state, values.first(), QStringLiteral("dd-mon-yy"), values);
}
BENCHMARK(BM_ParseMonthName);

void BM_ParseEmptyValue(benchmark::State &state) {
    // One empty value parsed with a format taken from a real timestamp, timing what an empty field
    // costs per value.
    ParseColumn(state, QStringLiteral("2020-01-02 03:04:05.123"), QStringLiteral("yyyy-mm-dd hh24:mi:ss.fff"),
                {QString()});
}
BENCHMARK(BM_ParseEmptyValue);

} // namespace

BENCHMARK_MAIN();
