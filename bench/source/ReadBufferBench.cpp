// Rows per second of the DB2 reader over one table of the stand-in server,
// read as a conversion reads it (a count statement, then every value of every
// row as text), with the rows per fetch config.ini gives it (section DBRead,
// key ReadBuffer). bench/source/readbuffer.sh runs it once per ReadBuffer in a
// home folder of its own, so that each size gets its own process and its own
// peak memory.
//
// Usage: source_readbuffer_bench <schema> <table> <rows> [benchmark flags]
// Needs the TALLOWMERE_PG_* values of scripts/services.sh and a config.ini
// holding the connection template in the application folder of $HOME.
#include "StandInConnection.h"
#include "dal/UDBConnection.h"
#include "source/UDBConvertObjectFactory.h"
#include "source/UDBReadSettings.h"
#include "source/UUniDBReader.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

QString Schema;
QString Table;
qint64 TableRows = 0;

void BM_ReadTable(benchmark::State &state) {
    auto connection = OpenStandInConnection();
    TDBConvertObjectFactory factory;
    factory.SetConnection(connection.get());
    auto reader = factory.CreateDataReader();
    const QString sql = QStringLiteral("select * from \"%1\".\"%2\"").arg(Schema, Table);
    for (auto _ : state) {
        reader->SetItemType(QStringLiteral("Table"));
        reader->SetSchemaName(Schema);
        reader->SetTableName(Table);
        reader->SetSql(sql);
        reader->Open();
        reader->GotoIndex(1);
        const int columns = reader->ColumnCount();
        qint64 rows = 0;
        qint64 chars = 0;
        while (reader->HasNext()) {
            for (int i = 0; i < columns; ++i)
                chars += reader->FilteredValue(i).size() + (reader->IsNull(i) ? 1 : 0);
            reader->Next();
            ++rows;
        }
        benchmark::DoNotOptimize(chars);
        reader->Close();
        if (rows != TableRows)
            state.SkipWithError("the table holds another number of rows");
    }
    state.counters["ReadBuffer"] = TDBReadSettings::Instance().FetchRows();
    state.SetItemsProcessed(state.iterations() * TableRows);
}

// Wall time: waiting for the server is part of what the rows per fetch change.
BENCHMARK(BM_ReadTable)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc != 4 || Env("TALLOWMERE_PG_HOST").isEmpty()) {
        std::fprintf(stderr,
                     "usage: %s <schema> <table> <rows> [benchmark flags], with the TALLOWMERE_PG_* "
                     "values of scripts/services.sh set\n",
                     argv[0]);
        return 2;
    }
    Schema = QString::fromLocal8Bit(argv[1]);
    Table = QString::fromLocal8Bit(argv[2]);
    TableRows = QByteArray(argv[3]).toLongLong();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
