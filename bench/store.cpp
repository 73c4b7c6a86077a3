// Progress store: reads come from memory (the level managers read every frame), each write is a durable
// commit. Write timings use wall time: an fsync waits for the disk without using the CPU.
//
// Writes must hit a real disk to mean anything. The folder is $TRUCKGAME_BENCH_DIR when set, else the
// system temp folder unless that is a tmpfs, else the working directory; the label names the choice.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/vfs.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

constexpr long kTmpfsMagic = 0x01021994;

fs::path benchFolderRoot() {
    if (const char* chosen = std::getenv("TRUCKGAME_BENCH_DIR")) return chosen;
    fs::path temp = fs::temp_directory_path();
    struct statfs info {};
    if (::statfs(temp.c_str(), &info) == 0 && info.f_type == kTmpfsMagic) return fs::current_path();
    return temp;
}

class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (benchFolderRoot() / "truckgame-bench-store-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    std::string label() const { return "dir=" + path_.parent_path().string(); }

  private:
    fs::path path_;
};

// A store that looks like a played game: a few hundred keys.
std::unique_ptr<engine::SqliteStore> playedStore(const fs::path& folder) {
    auto opened = engine::SqliteStore::open(folder / "progress.db");
    if (!opened) std::abort();
    for (int i = 0; i < 300; ++i) opened.store->WriteInt("Truck" + std::to_string(i) + "isunlock", i % 2);
    opened.store->WriteInt("score", 1234);
    return std::move(opened.store);
}

void BM_ReadIntExistingKey(benchmark::State& state) {
    BenchFolder folder;
    auto store = playedStore(folder.path());
    for (auto _ : state) benchmark::DoNotOptimize(store->ReadInt("score"));
}
BENCHMARK(BM_ReadIntExistingKey)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReadIntAbsentKey(benchmark::State& state) {
    BenchFolder folder;
    auto store = playedStore(folder.path());
    for (auto _ : state) benchmark::DoNotOptimize(store->ReadInt("Truck999isunlock2"));
}
BENCHMARK(BM_ReadIntAbsentKey)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WriteIntDurable(benchmark::State& state) {
    BenchFolder folder;
    auto store = playedStore(folder.path());
    int value = 0;
    for (auto _ : state) {
        // A new value every time: writing the stored value again is skipped and would measure nothing.
        if (!store->tryWriteInt("score", ++value)) state.SkipWithError("write failed");
    }
    state.SetLabel(folder.label());
}
BENCHMARK(BM_WriteIntDurable)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

// The journal modes the store could have used, with the same one-row upsert and synchronous=FULL;
// the store uses WAL. Argument: 0 WAL, 1 DELETE, 2 TRUNCATE, 3 PERSIST.
void BM_CommitByJournalMode(benchmark::State& state) {
    static const char* const modes[] = {"WAL", "DELETE", "TRUNCATE", "PERSIST"};
    const char* mode = modes[state.range(0)];
    BenchFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder.path() / "compare.db").c_str(), &db);
    const std::string setup =
        std::string("PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=") + mode +
        "; PRAGMA synchronous=FULL; CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, "
        "value INTEGER NOT NULL) STRICT, WITHOUT ROWID;";
    sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO progress(key, value) VALUES('score', ?1) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_int(upsert, 1, ++value);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("commit failed");
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    state.SetLabel(std::string(mode) + " " + folder.label());
}
BENCHMARK(BM_CommitByJournalMode)
    ->DenseRange(0, 3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
