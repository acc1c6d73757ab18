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

/// Where the time of one start goes (milliseconds from the game's construction).
struct Marks {
    double started = 0.0;  ///< the save, the assets, the display, input, UI and audio are up
    double loaded = 0.0;   ///< the first scene is loaded
    /// Its first frame is drawn and presented (a scene loading behind it is prepared after that,
    /// at the frame's end).
    double firstShown = 0.0;
    double firstFrame = 0.0;  ///< its first frame is done
    double camp = 0.0;        ///< the Camp's first frame is done
    long long loadingFrames = 0;
};

/// One start of the game; false (with the reason) when it cannot start.
bool StartToFirstFrame(bool offscreen, bool throughLoading, Marks& marks, std::string& error) {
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
        if (!game->Start(error)) return false;
        marks.started = Millis(start);
        if (!game->LoadScene(throughLoading ? "" : "Camp", error)) return false;
        marks.loaded = Millis(start);
        if (offscreen && !game->GetRenderer()) {
            error = "no offscreen display";
            return false;
        }
        // Right after the frame is presented.
        Engine& engine = game->GetEngine();
        const Engine::SystemId shown = engine.AddSystem(Phase::Render, 1 << 20, [&] {
            if (marks.firstShown == 0.0) marks.firstShown = Millis(start);
        });
        game->Frame();
        marks.firstFrame = Millis(start);
        engine.RemoveSystem(shown);
        marks.loadingFrames = 1;
        if (!throughLoading) {
            marks.camp = marks.firstFrame;
            marks.loadingFrames = 0;
            return true;
        }
        SceneManager& scenes = game->GetEngine().Scenes();
        while (scenes.ActiveScene().Name() != "Camp" && marks.loadingFrames < 2000) {
            game->Frame();
            ++marks.loadingFrames;
        }
        if (scenes.ActiveScene().Name() != "Camp") {
            error = "the loading screen never let the Camp in";
            return false;
        }
        game->Frame();
        marks.camp = Millis(start);
    }
    std::filesystem::remove_all(options.saveDir);
    return true;
}

void Run(benchmark::State& state, bool offscreen, bool throughLoading) {
    Log::SetEcho(false);
    Log::SetMinimumLevel(LogLevel::Error);
    Marks marks;
    for (auto _ : state) {
        marks = Marks{};
        std::string error;
        if (!StartToFirstFrame(offscreen, throughLoading, marks, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(marks.camp / 1000.0);
    }
    // The last start's marks.
    state.counters["started_ms"] = marks.started;
    state.counters["scene_loaded_ms"] = marks.loaded;
    state.counters["first_shown_ms"] = marks.firstShown;
    state.counters["first_frame_ms"] = marks.firstFrame;
    state.counters["camp_first_frame_ms"] = marks.camp;
    state.counters["loading_frames"] = static_cast<double>(marks.loadingFrames);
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
