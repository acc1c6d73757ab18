// How fast the world's bot plays: a fresh save played headless through the scripted pointer, on
// one core, through world 1 and the Ring until the bot is done or stuck (at most 90 game minutes).
// Reports game seconds per wall second (wall, and of the thread's own processor time, which other
// work on the machine does not inflate), the level reached, the game time of each level and of
// each world finished.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/WorldAutopilot.h"
#include "platform/log/Log.h"
#include "platform/scene/Time.h"

namespace holdout {
namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void PinToOneCore() {
    // Threads started from here on (the navigation builders) inherit the mask.
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(sched_getcpu() >= 0 ? sched_getcpu() : 0, &set);
    sched_setaffinity(0, sizeof set, &set);
}

void BM_AutopilotPlaysTheWorld(benchmark::State& state) {
    PinToOneCore();
    Log::SetEcho(false);
    Log::SetMinimumLevel(LogLevel::Error);
    double game = 0.0, wall = 0.0, cpu = 0.0;
    int level = 0;
    for (auto _ : state) {
        Options options;
        options.headless = true;
        options.autopilot = true;
        options.seed = 1;
        options.saveDir = (std::filesystem::temp_directory_path() / "holdout-bench-autopilot").string();
        std::filesystem::remove_all(options.saveDir);
        auto run = std::make_unique<Game>(options);
        std::string error;
        if (!run->Start(error) || !run->LoadScene("Camp", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        WorldAutopilot* bot = run->Autopilot();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        while (bot->GetOutcome() == WorldAutopilot::Outcome::Playing && Time::GameTimeAsDouble() < 5400.0)
            run->Frame();
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu = ThreadCpuSeconds() - cpuStart;
        game = Time::GameTimeAsDouble();
        level = bot->Levels().empty() ? 0 : bot->Levels().back().level;
        for (const auto& l : bot->Levels())
            state.counters["level" + std::to_string(l.level) + "_at_s"] = l.gameSeconds;
        for (const auto& w : bot->Worlds())
            state.counters["world" + std::to_string(w.world) + "_at_s"] = w.gameSeconds;
        run.reset();
        std::filesystem::remove_all(options.saveDir);
    }
    state.counters["game_s"] = game;
    state.counters["x_realtime"] = wall > 0.0 ? game / wall : 0.0;
    state.counters["x_realtime_cpu"] = cpu > 0.0 ? game / cpu : 0.0;
    state.counters["level"] = level;
}
BENCHMARK(BM_AutopilotPlaysTheWorld)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace holdout
BENCHMARK_MAIN();
