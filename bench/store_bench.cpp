// How long the settings store holds up a frame: a burst of writes, each
// one in the write-ahead log when it returns.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/settings_store.h"

namespace {

std::filesystem::path BenchFile() {
    return std::filesystem::temp_directory_path() / ("tapepaint-store-bench-" + std::to_string(getpid())) / "settings.db";
}

// One iteration = a burst of 1000 SetInt calls over 50 keys, far more than a
// frame makes. Reports the mean time per write and the slowest single write.
void BM_SetIntBurst(benchmark::State& state) {
    std::filesystem::path file = BenchFile();
    std::filesystem::remove_all(file.parent_path());
    SettingsStore store;
    store.Open(file);
    std::vector<std::string> keys;
    for (int k = 0; k < 50; ++k) keys.push_back("Key" + std::to_string(k) + "-DF");

    double slowest = 0, total = 0;
    int value = 0;
    for (auto _ : state) {
        // Quiet frames between bursts, untimed: the game writes in bursts, and
        // this is when the background checkpoint catches up.
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            auto start = std::chrono::steady_clock::now();
            store.SetInt(keys[i % keys.size()], ++value);
            std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
            total += took.count();
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["mean_write_us"] = total / static_cast<double>(state.iterations() * 1000);
    state.counters["slowest_write_us"] = slowest;
    store.Close();
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_SetIntBurst)->Unit(benchmark::kMillisecond);

void BM_GetInt(benchmark::State& state) {
    std::filesystem::path file = BenchFile();
    std::filesystem::remove_all(file.parent_path());
    SettingsStore store;
    store.Open(file);
    store.SetInt("LevelNo-DF", 7);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("LevelNo-DF"));
    store.Close();
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_GetInt);

}  // namespace
