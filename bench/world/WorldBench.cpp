// The cost of a frame of the real game, headless: the Camp with the player walking its loops
// through the joystick, and with the player harvesting a tree.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Game.h"
#include "platform/log/Log.h"

namespace holdout {
namespace {

void BM_CampFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Options options;
    options.headless = true;
    options.autopilotWalk = state.range(0) != 0;
    options.seed = 1;
    options.saveDir = (std::filesystem::temp_directory_path() / "holdout-bench-world").string();
    std::filesystem::remove_all(options.saveDir);
    Game game(options);
    std::string error;
    if (!game.Start(error) || !game.LoadScene("Camp", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Past the start-up frames, so the figure is the steady state.
    for (int i = 0; i < 120; ++i) game.Frame();
    for (auto _ : state) game.Frame();
    state.SetLabel(options.autopilotWalk ? "walking" : "standing");
}
BENCHMARK(BM_CampFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CampLoad(benchmark::State& state) {
    Log::SetEcho(false);
    Options options;
    options.headless = true;
    options.saveDir = (std::filesystem::temp_directory_path() / "holdout-bench-load").string();
    Game game(options);
    std::string error;
    if (!game.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (!game.LoadScene("Camp", error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_CampLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
