// Saved settings: the cost of one save of 100 changed keys (goal: under 2 ms), against the same
// 100 writes done the naive way, each its own autocommit transaction, and done in one bare
// transaction, measured in the same run.
// The files live under /tmp, on the disk the tests use.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/settings/SettingsStore.h"

namespace {

constexpr int kKeys = 100;

struct TempDir {
    TempDir() {
        char pattern[] = "/tmp/sm-bench-settings-XXXXXX";
        if (mkdtemp(pattern)) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("Solemark_Level_Sneakers" + std::to_string(i));
    return keys;
}

// The store under test, its keys already in the file so each save updates rows.
struct StoreSide {
    explicit StoreSide(const std::string& dir) : keys(Keys()) {
        store.Open(dir + "/settings.db");
        for (const auto& k : keys)
            store.SetInt(k, 0);
        store.Save();
    }
    void SaveRound(int round) {
        for (int i = 0; i < kKeys; ++i)
            store.SetInt(keys[static_cast<std::size_t>(i)], round * kKeys + i);
        if (!store.Save()) std::abort();
    }
    engine::SettingsStore store;
    std::vector<std::string> keys;
};

// The naive writer: same table, same journal and sync settings, one transaction per write.
struct RawSide {
    RawSide(const std::string& dir, const char* synchronous, bool oneTransaction)
        : keys(Keys()), batched(oneTransaction) {
        sqlite3_open((dir + "/raw.db").c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, (std::string("PRAGMA synchronous=") + synchronous).c_str(), nullptr, nullptr,
                     nullptr);
        sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr,
                     nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert, nullptr);
        SaveRound(0);
    }
    ~RawSide() {
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }
    void SaveRound(int round) {
        if (batched) sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < kKeys; ++i) {
            const std::string& k = keys[static_cast<std::size_t>(i)];
            sqlite3_bind_text(upsert, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
            sqlite3_bind_int64(upsert, 2, round * kKeys + i);
            if (sqlite3_step(upsert) != SQLITE_DONE) std::abort();
            sqlite3_reset(upsert);
        }
        if (batched) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::vector<std::string> keys;
    bool batched;
};

template <typename Side>
double TimeRound(Side& side, int round) {
    auto t0 = std::chrono::steady_clock::now();
    side.SaveRound(round);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Save100ChangedKeys(benchmark::State& state) {
    TempDir dir;
    StoreSide store(dir.path);
    int round = 1;
    for (auto _ : state)
        store.SaveRound(round++);
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Save100ChangedKeys)->Unit(benchmark::kMicrosecond);

void BM_Reference100AutocommitWrites(benchmark::State& state) {
    TempDir dir;
    RawSide raw(dir.path, "NORMAL", false);
    int round = 1;
    for (auto _ : state)
        raw.SaveRound(round++);
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Reference100AutocommitWrites)->Unit(benchmark::kMicrosecond);

// What synchronous=FULL would cost per save (an fsync of the WAL at each commit).
void BM_Reference100KeysOneTransactionSyncFull(benchmark::State& state) {
    TempDir dir;
    RawSide raw(dir.path, "FULL", true);
    int round = 1;
    for (auto _ : state)
        raw.SaveRound(round++);
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Reference100KeysOneTransactionSyncFull)->Unit(benchmark::kMicrosecond);

// Both sides alternate within one loop so that disk and cache conditions are shared; the ratio
// is the store's save time over the other writer's (lower is better). Against the naive writer
// (range 0: each upsert its own autocommit transaction) and against the least a save can be
// (range 1: the same upserts, prepared once, in one bare transaction with the same settings).
void BM_SaveVsRawWriterRatio(benchmark::State& state) {
    TempDir dir, rawDir;
    StoreSide store(dir.path);
    RawSide raw(rawDir.path, "NORMAL", state.range(0) != 0);
    double storeSeconds = 0, rawSeconds = 0;
    int round = 1;
    for (auto _ : state) {
        storeSeconds += TimeRound(store, round);
        rawSeconds += TimeRound(raw, round);
        ++round;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["save_ms"] = storeSeconds / n * 1e3;
    state.counters["reference_ms"] = rawSeconds / n * 1e3;
    state.counters["ratio"] = rawSeconds > 0 ? storeSeconds / rawSeconds : 0;
}
BENCHMARK(BM_SaveVsRawWriterRatio)->ArgName("one_transaction")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Start-up: opening a store of 500 keys (integrity check and loading every row included).
void BM_Open500Keys(benchmark::State& state) {
    TempDir dir;
    std::string file = dir.path + "/settings.db";
    {
        engine::SettingsStore s;
        s.Open(file);
        for (int i = 0; i < 500; ++i)
            s.SetString("Solemark_PosLineCat_" + std::to_string(i), "value");
        s.Save();
    }
    for (auto _ : state) {
        engine::SettingsStore s;
        s.Open(file);
        benchmark::DoNotOptimize(s.HasKey("Solemark_PosLineCat_7"));
    }
}
BENCHMARK(BM_Open500Keys)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
