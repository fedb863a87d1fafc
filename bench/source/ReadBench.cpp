// Rows per second through the DB2 reader (every value as text) against a bare
// ODBC fetch loop over the same 100,000-row table of the stand-in server, with
// the same rows per fetch. Needs the TALLOWMERE_PG_* and TALLOWMERE_ODBC_DRIVER
// values of scripts/services.sh; runs with a temporary home folder.
#include "StandInConnection.h"
#include "dal/UConnectionString.h"
#include "dal/UDBConnection.h"
#include "dal/UDBCursor.h"
#include "dal/UDBQuery.h"
#include "dal/UOdbcHandle.h"
#include "dal/UOdbcText.h"
#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"
#include "source/UDBConvertObjectFactory.h"
#include "source/UUniDBReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// The row count every pass must reach; a pass that reads another number is reported as an error.
constexpr int TableRows = 100000;
// Rows per fetch, the same for the bare loop and for the layer's cursor.
constexpr int FetchRows = 50;
const QString TableSql = QStringLiteral("select * from \"SRCTEST\".\"BIG100K\"");

void BM_BareOdbcFetch(benchmark::State &state) {
    // One connection for all iterations; each iteration makes a statement, executes it and reads
    // the whole table.
    auto connection = OpenStandInConnection();
    for (auto _ : state) {
        TOdbcHandle statement(SQL_HANDLE_STMT, connection->Handle());
        // Array fetch: each SQLFetch fills up to 50 rows, and the driver writes how many into
        // fetched.
        SQLSetStmtAttr(statement.Get(), SQL_ATTR_ROW_ARRAY_SIZE,
                       reinterpret_cast<SQLPOINTER>(SQLULEN(FetchRows)), 0);
        SQLULEN fetched = 0;
        SQLSetStmtAttr(statement.Get(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        std::vector<SQLWCHAR> sql = TOdbcText::ToSql(TableSql);
        SQLExecDirectW(statement.Get(), sql.data(), SQL_NTS);
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement.Get(), &columns);
        // Every column is bound as wide text of at most 128 characters, column-wise: one buffer of
        // 50 × 128 per column and one length per row.
        constexpr SQLLEN width = 128;
        std::vector<std::vector<SQLWCHAR>> buffers{size_t(columns),
                                                   std::vector<SQLWCHAR>(size_t(FetchRows * width))};
        std::vector<std::vector<SQLLEN>> lengths{size_t(columns), std::vector<SQLLEN>(size_t(FetchRows))};
        for (SQLSMALLINT c = 0; c < columns; ++c)
            SQLBindCol(statement.Get(), SQLUSMALLINT(c + 1), SQL_C_WCHAR, buffers[size_t(c)].data(),
                       width * SQLLEN(sizeof(SQLWCHAR)), lengths[size_t(c)].data());
        qint64 rows = 0;
        qint64 bytes = 0;
        // Fetches until SQLFetch no longer succeeds; 100,000 rows in 50-row batches take 2,000
        // fetches. Adding up the returned lengths makes every value's length be read.
        while (SQL_SUCCEEDED(SQLFetch(statement.Get()))) {
            for (SQLULEN r = 0; r < fetched; ++r)
                for (SQLSMALLINT c = 0; c < columns; ++c)
                    bytes += lengths[size_t(c)][r];
            rows += qint64(fetched);
        }
        benchmark::DoNotOptimize(bytes);
        if (rows != TableRows)
            state.SkipWithError("unexpected row count");
    }
    state.SetItemsProcessed(state.iterations() * TableRows);
}

// The layer's cursor alone, no value texts: what the driver costs with the
// layer's bindings.
void BM_CursorFetchOnly(benchmark::State &state) {
    auto connection = OpenStandInConnection();
    for (auto _ : state) {
        TDBCursor cursor(*connection, TDBCursor::TOptions{FetchRows, true, false});
        cursor.Execute(TableSql);
        qint64 rows = 0;
        for (; !cursor.Eof(); cursor.Next())
            ++rows;
        if (rows != TableRows)
            state.SkipWithError("unexpected row count");
    }
    state.SetItemsProcessed(state.iterations() * TableRows);
}

void BM_DB2ReaderText(benchmark::State &state) {
    auto connection = OpenStandInConnection();
    TDBConvertObjectFactory factory;
    factory.SetConnection(connection.get());
    auto reader = factory.CreateDataReader();
    // Argument 0 turns off the count statement before the reader is first opened.
    if (state.range(0) == 0)
        reader->Query().SetQueryRecCount(false);
    for (auto _ : state) {
        // The settings are given again before every Open, once per pass.
        reader->SetItemType(QStringLiteral("Table"));
        reader->SetSchemaName(QStringLiteral("SRCTEST"));
        reader->SetTableName(QStringLiteral("BIG100K"));
        reader->SetSql(TableSql);
        reader->Open();
        reader->GotoIndex(1);
        const int columns = reader->ColumnCount();
        qint64 rows = 0;
        qint64 chars = 0;
        while (reader->HasNext()) {
            for (int i = 0; i < columns; ++i)
                chars += reader->FilteredValue(i).size();
            reader->Next();
            ++rows;
        }
        benchmark::DoNotOptimize(chars);
        reader->Close();
        if (rows != TableRows)
            state.SkipWithError("unexpected row count");
    }
    state.SetItemsProcessed(state.iterations() * TableRows);
}

// Short benchmarks are repeated until at least three seconds have been spent on each.
BENCHMARK(BM_BareOdbcFetch)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_CursorFetchOnly)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_DB2ReaderText)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Prints the reader's rows per second as a share of the bare loop's, by the
// client's CPU time and by wall time, from the medians when the runs are
// repeated. Argument 1 is the reader as conversions use it (its row total from
// a count statement); argument 0 leaves the count out.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    // Stores seconds per pass for each run, keyed by run name; aggregates are reported after the
    // iteration runs, so with repetitions the median overwrites them, while mean and deviation
    // runs are ignored.
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                const double iterations = double(run.iterations);
                FCpu[run.run_name.str()] = run.cpu_accumulated_time / iterations;
                FReal[run.run_name.str()] = run.real_accumulated_time / iterations;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The ratios are printed after the console's own table is finished.
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char *reader : {"BM_DB2ReaderText/1", "BM_DB2ReaderText/0"})
            Print(reader);
    }

private:
    // Does nothing if either run was filtered out. With 0.40 s per pass for the bare loop and 0.44
    // s for the reader, it prints 250,000 and about 227,273 rows/s and a ratio of about 0.909.
    void Print(const std::string &reader) {
        const std::string bare = FindName("BM_BareOdbcFetch");
        const std::string name = FindName(reader);
        if (bare.empty() || name.empty())
            return;
        std::printf(
            "%s: bare ODBC %.0f rows/s CPU, %.0f rows/s wall; reader %.0f rows/s CPU, %.0f rows/s wall; "
            "ratio %.3f CPU, %.3f wall (goal >= 0.9)\n",
            reader.c_str(), TableRows / FCpu[bare], TableRows / FReal[bare], TableRows / FCpu[name],
            TableRows / FReal[name], FCpu[bare] / FCpu[name], FReal[bare] / FReal[name]);
    }
    // Matched by prefix because run names carry suffixes, such as BM_BareOdbcFetch/min_time:3.000;
    // the first matching name in sorted order wins.
    std::string FindName(const std::string &prefix) const {
        for (const auto &[name, seconds] : FCpu)
            if (name.rfind(prefix, 0) == 0)
                return name;
        return {};
    }

    // Seconds of client CPU time and of wall time per pass, by run name.
    std::map<std::string, double> FCpu;
    std::map<std::string, double> FReal;
};

} // namespace

int main(int argc, char **argv) {
    // A temporary home, so the config.ini written below lands in a folder that is removed when
    // main returns.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tallowmere-bench-home-XXXXXX"));
    const QByteArray path = home.path().toLocal8Bit();
    // Set before QCoreApplication is made and before any folder lookup, so both see the temporary
    // home.
    setenv("HOME", path.constData(), 1);
    setenv("XDG_CONFIG_HOME", (path + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (path + "/.local/share").constData(), 1);
    QCoreApplication app(argc, argv);
    if (Env("TALLOWMERE_PG_HOST").isEmpty()) {
        std::fprintf(stderr, "TALLOWMERE_PG_HOST is not set: eval \"$(scripts/services.sh env)\" first\n");
        return 2;
    }
    // Writes the DB2 connection string with the driver from TALLOWMERE_ODBC_DRIVER and
    // %host%-style placeholders for the rest.
    TMyIniFile(GetAppDataFolder(QStringLiteral("Tallowmere")) + QStringLiteral("config.ini"))
        .WriteString(
            QStringLiteral("DB2"), QStringLiteral("ConnectionString"),
            QStringLiteral("DRIVER={") + Env("TALLOWMERE_ODBC_DRIVER") +
                QStringLiteral("};SERVER=%host%;PORT=%port%;DATABASE=%database%;UID=%user%;PWD=%password%"));
    benchmark::Initialize(&argc, argv);
    // Passing the reporter to the run makes it both print the table and collect the times.
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
