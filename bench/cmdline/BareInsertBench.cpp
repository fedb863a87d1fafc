// Documents per second that libmongoc alone inserts one by one, each built like
// a row of the command-line benchmark's table (ten members of mixed types), so
// that the command line's rate can be read against the target's own limit.
// Arguments: host port database collection rows (run.sh passes them); the
// database is dropped at the end.
#include <benchmark/benchmark.h>
#include <mongoc/mongoc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct TClientDeleter {
    void operator()(mongoc_client_t *client) const { mongoc_client_destroy(client); }
};
struct TCollectionDeleter {
    void operator()(mongoc_collection_t *collection) const { mongoc_collection_destroy(collection); }
};
using TClient = std::unique_ptr<mongoc_client_t, TClientDeleter>;
using TCollection = std::unique_ptr<mongoc_collection_t, TCollectionDeleter>;

std::string Host, Port, Database, Collection;
long long Rows = 100000;

// Row n of the table: the same values the stand-in's generator gives.
void BuildRow(bson_t *doc, long long n) {
    bson_reinit(doc);
    char text[64];
    BSON_APPEND_INT64(doc, "id", n);
    std::snprintf(text, sizeof text, "C%07lld", n % 10000000);
    BSON_APPEND_UTF8(doc, "code", text);
    std::snprintf(text, sizeof text, "name %lld", n);
    BSON_APPEND_UTF8(doc, "name", text);
    BSON_APPEND_INT64(doc, "qty", n * 3);
    BSON_APPEND_DOUBLE(doc, "price", static_cast<double>(n % 100000) / 4);
    BSON_APPEND_DOUBLE(doc, "rate", static_cast<double>(n) / 7);
    BSON_APPEND_DATE_TIME(doc, "created", 1704067200000LL + n * 60000LL);
    BSON_APPEND_DATE_TIME(doc, "day", 1704067200000LL + (n % 3650) * 86400000LL);
    BSON_APPEND_BOOL(doc, "flag", n % 2 == 0);
    if (n % 10 == 0)
        BSON_APPEND_UTF8(doc, "note", "");
    else
        BSON_APPEND_UTF8(doc, "note", "a note of some thirty characters");
}

void BM_InsertOneByOne(benchmark::State &state) {
    const std::string uri = "mongodb://" + Host + ":" + Port + "/";
    TClient client(mongoc_client_new(uri.c_str()));
    if (!client) {
        state.SkipWithError("bad MongoDB address");
        return;
    }
    TCollection collection(mongoc_client_get_collection(client.get(), Database.c_str(), Collection.c_str()));
    mongoc_collection_drop(collection.get(), nullptr);
    bson_t doc = BSON_INITIALIZER;
    long long n = 0;
    bson_error_t error;
    for (auto _ : state) {
        BuildRow(&doc, ++n);
        if (!mongoc_collection_insert_one(collection.get(), &doc, nullptr, nullptr, &error)) {
            state.SkipWithError(error.message);
            break;
        }
    }
    bson_destroy(&doc);
    state.SetItemsProcessed(static_cast<int64_t>(n));
}

// The same documents sent as unordered bulk inserts of 1000, what the program
// does with its default batch size.
void BM_InsertMany(benchmark::State &state) {
    const std::string uri = "mongodb://" + Host + ":" + Port + "/";
    TClient client(mongoc_client_new(uri.c_str()));
    if (!client) {
        state.SkipWithError("bad MongoDB address");
        return;
    }
    const std::string name = Collection + "_bulk";
    TCollection collection(mongoc_client_get_collection(client.get(), Database.c_str(), name.c_str()));
    mongoc_collection_drop(collection.get(), nullptr);
    bson_t doc = BSON_INITIALIZER;
    bson_t opts = BSON_INITIALIZER;
    BSON_APPEND_BOOL(&opts, "ordered", false);
    long long n = 0;
    bson_error_t error;
    mongoc_bulk_operation_t *bulk = nullptr;
    auto execute = [&]() {
        if (!bulk)
            return true;
        const bool ok = mongoc_bulk_operation_execute(bulk, nullptr, &error) != 0;
        mongoc_bulk_operation_destroy(bulk);
        bulk = nullptr;
        return ok;
    };
    for (auto _ : state) {
        BuildRow(&doc, ++n);
        if (!bulk)
            bulk = mongoc_collection_create_bulk_operation_with_opts(collection.get(), &opts);
        mongoc_bulk_operation_insert_with_opts(bulk, &doc, nullptr, nullptr);
        if (n % 1000 == 0 && !execute()) {
            state.SkipWithError(error.message);
            break;
        }
    }
    if (!execute())
        state.SkipWithError(error.message);
    bson_destroy(&opts);
    bson_destroy(&doc);
    state.SetItemsProcessed(static_cast<int64_t>(n));
}

// The benchmark database is scratch: it also holds the command line's
// collection of the same rows, which run.sh has measured by now.
void DropDatabase() {
    const std::string uri = "mongodb://" + Host + ":" + Port + "/";
    TClient client(mongoc_client_new(uri.c_str()));
    if (!client)
        return;
    mongoc_database_t *database = mongoc_client_get_database(client.get(), Database.c_str());
    mongoc_database_drop(database, nullptr);
    mongoc_database_destroy(database);
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s host port database collection rows [benchmark options]\n", argv[0]);
        return 2;
    }
    Host = argv[1];
    Port = argv[2];
    Database = argv[3];
    Collection = argv[4];
    Rows = std::atoll(argv[5]);
    mongoc_init();
    benchmark::RegisterBenchmark("BM_InsertOneByOne", BM_InsertOneByOne)
        ->Iterations(Rows)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_InsertMany", BM_InsertMany)
        ->Iterations(Rows)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
    int benchArgc = argc - 5;
    argv[5] = argv[0];
    benchmark::Initialize(&benchArgc, argv + 5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DropDatabase();
    mongoc_cleanup();
    return 0;
}
