#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/SqlitePrefs.h"

namespace {

/// A store the size the game keeps: a handful of keys, in a fresh folder of its own.
class StoreFolder {
public:
    StoreFolder() {
        _dir =
            std::filesystem::temp_directory_path() / ("crowdlight-prefs-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
        engine::SqlitePrefs prefs(Path());
        for (const char* key : {"CurrentStage", "Gold_Amount", "MusicEnabled", "SfxEnabled",
                                "VibrationEnabled", "UnlockedItems", "LANG", "HUD_Hidden"})
            prefs.SetInt(key, 1);
    }
    ~StoreFolder() { std::filesystem::remove_all(_dir); }
    std::filesystem::path Path() const { return _dir / "prefs.sqlite3"; }

private:
    std::filesystem::path _dir;
};

// Opening checks the whole file before the first frame; this is what that check and the load cost.
void BM_OpenStore(benchmark::State& state) {
    StoreFolder folder;
    for (auto _ : state) {
        engine::SqlitePrefs prefs(folder.Path());
        benchmark::DoNotOptimize(prefs.GetInt("CurrentStage"));
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

void BM_OpenStoreToRead(benchmark::State& state) {
    StoreFolder folder;
    for (auto _ : state) {
        engine::SqlitePrefs prefs(folder.Path(), engine::SqlitePrefs::Options::ForReading());
        benchmark::DoNotOptimize(prefs.GetInt("CurrentStage"));
    }
}
BENCHMARK(BM_OpenStoreToRead)->Unit(benchmark::kMicrosecond);

// Each write is its own committed transaction, synced to disk: the cost of a stage result.
void BM_CommittedWrite(benchmark::State& state) {
    StoreFolder folder;
    engine::SqlitePrefs prefs(folder.Path());
    int value = 0;
    for (auto _ : state)
        prefs.SetInt("Gold_Amount", ++value);
}
BENCHMARK(BM_CommittedWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
