// What one set and one get of the preferences store cost on a real SQLite file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/PreferencesStore.h"

namespace holdout {
namespace {

// Times single integer writes and reads against a store opened in a fresh temporary directory,
// which the guard object deletes when the benchmark function returns. The guard is declared before
// the store handle, so reverse destruction lets go of the handle before the files are removed.
// Both benchmarks cycle through the same keys, and the write one also clocks each call to report
// percentiles.
class BenchSaveDir {
public:
    BenchSaveDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "holdout-bench-store-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, hence the writable buffer.
        path = mkdtemp(pattern.data());
    }
    ~BenchSaveDir() {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// The game writes a few dozen keys over and over (money, counters, flags), so the set cycles through 64.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) keys.push_back("Resource" + std::to_string(i));
    return keys;
}

void BM_SetInt(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    BenchSaveDir dir;
    auto store = PreferencesStore::OpenFile(dir.path);
    const auto keys = Keys();
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool stored = store->SetInt(keys[i % keys.size()], i);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(stored);
        // Stopping at the reserved capacity keeps the vector from reallocating mid-run; later
        // samples are dropped.
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++i;
    }
    if (!micros.empty()) {
        std::sort(micros.begin(), micros.end());
        state.counters["p50_us"] = micros[micros.size() / 2];
        // With 200 sorted samples this reads index 198, and the median index 100.
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["max_us"] = micros.back();
    }
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    BenchSaveDir dir;
    auto store = PreferencesStore::OpenFile(dir.path);
    const auto keys = Keys();
    // Filled before timing, so the reads look up keys already written.
    for (std::size_t k = 0; k < keys.size(); ++k) store->SetInt(keys[k], static_cast<int>(k));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(keys[i % keys.size()]));
        ++i;
    }
}
BENCHMARK(BM_GetInt);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
