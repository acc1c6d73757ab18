// How soon the game is playable: from the game's construction on a fresh save, through the loading
// screen (which loads the world and lets it in), to the end of the first frame of the Camp, the
// first that takes the player's input. Headless, and drawn offscreen as a phone draws its first
// frames. Reports the milliseconds to the loading screen's first frame and to the Camp's first.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace holdout {
namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

/// One start of the game; false (with the reason) when it cannot start.
bool StartToFirstFrame(bool offscreen, bool throughLoading, double& toLoadingMs, double& toCampMs,
                       long long& loadingFrames, std::string& error) {
    Options options;
    options.headless = !offscreen;
    if (offscreen)
        options.screenshot = (std::filesystem::temp_directory_path() / "holdout-first-frame.png").string();
    options.seed = 1;
    options.saveDir = (std::filesystem::temp_directory_path() / "holdout-bench-first-frame").string();
    std::filesystem::remove_all(options.saveDir);
    const auto start = Clock::now();
    {
        auto game = std::make_unique<Game>(options);
        if (!game->Start(error) || !game->LoadScene(throughLoading ? "" : "Camp", error)) return false;
        if (offscreen && !game->GetRenderer()) {
            error = "no offscreen display";
            return false;
        }
        game->Frame();
        toLoadingMs = Millis(start);
        loadingFrames = 1;
        if (!throughLoading) {
            toCampMs = toLoadingMs;
            loadingFrames = 0;
            return true;
        }
        SceneManager& scenes = game->GetEngine().Scenes();
        while (scenes.ActiveScene().Name() != "Camp" && loadingFrames < 2000) {
            game->Frame();
            ++loadingFrames;
        }
        if (scenes.ActiveScene().Name() != "Camp") {
            error = "the loading screen never let the Camp in";
            return false;
        }
        game->Frame();
        toCampMs = Millis(start);
    }
    std::filesystem::remove_all(options.saveDir);
    return true;
}

void Run(benchmark::State& state, bool offscreen, bool throughLoading) {
    Log::SetEcho(false);
    Log::SetMinimumLevel(LogLevel::Error);
    double toLoading = 0.0, toCamp = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        std::string error;
        if (!StartToFirstFrame(offscreen, throughLoading, toLoading, toCamp, frames, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(toCamp / 1000.0);
    }
    state.counters["loading_first_frame_ms"] = toLoading;
    state.counters["camp_first_frame_ms"] = toCamp;
    state.counters["loading_frames"] = static_cast<double>(frames);
}

void BM_FirstInteractiveFrameHeadless(benchmark::State& state) {
    Run(state, false, true);
}
void BM_FirstInteractiveFrameOffscreen(benchmark::State& state) {
    Run(state, true, true);
}
/// The Camp started at once, as `--scene Camp` does: the cost of the world itself (its files, its
/// nodes, the navigation bake, the first draw with its shaders) without the loading screen's frames.
void BM_FirstCampFrameOffscreenWithoutLoadingScreen(benchmark::State& state) {
    Run(state, true, false);
}
BENCHMARK(BM_FirstInteractiveFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_FirstInteractiveFrameOffscreen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_FirstCampFrameOffscreenWithoutLoadingScreen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

}  // namespace
}  // namespace holdout
BENCHMARK_MAIN();
