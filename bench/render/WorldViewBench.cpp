// What drawing the finished world's start view costs: world 1 played to its end by the bot (once
// per process, headless), then resumed on an offscreen 540 x 960 target; the frame is drawn again
// and again with the world standing still.
//   drawCalls, visible   the frame's draw calls (shadow pass and HUD included) and renderers in view
//   buildMs              the renderer's own CPU share: culling, batching, sorting, packing
//   submitMs             this thread's CPU time in the frame: building plus the GL calls (Mesa's
//                        llvmpipe also shades vertices on the calling thread)
//   gpuMs                the frame's wall time up to the rasteriser's finish less the renderer's
//                        own build: what the GPU side (driver, vertex and fragment work) costs
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/StoreJson.h"
#include "app/WorldAutopilot.h"
#include "platform/log/Log.h"
#include "platform/render/FrameContext.h"
#include "platform/render/GL.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Time.h"

namespace holdout {
namespace {

/// The store of world 1 as the bot leaves it finished (empty with `error` set when it did not).
const StoreEntries& FinishedWorld(std::string& error) {
    static StoreEntries entries;
    static std::string failure;
    static bool made = false;
    if (!made) {
        made = true;
        Options options;
        options.headless = true;
        options.autopilot = true;
        options.seed = 1;
        options.saveDir = (std::filesystem::temp_directory_path() / "holdout-bench-world-view-play").string();
        std::filesystem::remove_all(options.saveDir);
        auto run = std::make_unique<Game>(options);
        if (run->Start(failure) && run->LoadScene("Camp", failure)) {
            WorldAutopilot* bot = run->Autopilot();
            while (bot->GetOutcome() == WorldAutopilot::Outcome::Playing && Time::GameTimeAsDouble() < 3600.0)
                run->Frame();
            if (bot->GetOutcome() == WorldAutopilot::Outcome::Finished)
                entries = run->Store().Entries();
            else
                failure = "the bot did not finish the world: " + bot->Verdict();
        }
        run.reset();
        std::filesystem::remove_all(options.saveDir);
    }
    error = failure;
    return entries;
}

void BM_FinishedWorldStartView(benchmark::State& state) {
    Log::SetEcho(false);
    Log::SetMinimumLevel(LogLevel::Error);
    std::string error;
    const StoreEntries& finished = FinishedWorld(error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    Options options;
    options.seed = 1;
    options.screenshot = (std::filesystem::temp_directory_path() / "holdout-bench-world-view.png").string();
    options.saveDir = (std::filesystem::temp_directory_path() / "holdout-bench-world-view").string();
    std::filesystem::remove_all(options.saveDir);
    Game game(options);
    if (!game.Start(error) || !ApplyStoreEntries(finished, game.Store()) || !game.LoadScene("Camp", error) ||
        !game.GetRenderer()) {
        state.SkipWithError(error.empty() ? "no offscreen renderer" : error.c_str());
        return;
    }
    // The camera settles and the start of the scene plays out.
    for (int i = 0; i < 120; ++i) game.Frame();
    Renderer& renderer = *game.GetRenderer();
    double build = 0.0, submit = 0.0, gpu = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuMs();
        renderer.RenderFrame();
        renderer.Present();
        const double c1 = ThreadCpuMs();
        glFinish();
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        build += renderer.Stats().buildMs;
        submit += c1 - c0;
        gpu += wall - renderer.Stats().buildMs;
    }
    const RenderStats& s = renderer.Stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["shadowDraws"] = s.shadowDrawCalls;
    state.counters["visible"] = s.visibleRenderers;
    state.counters["buildMs"] = benchmark::Counter(build, benchmark::Counter::kAvgIterations);
    state.counters["submitMs"] = benchmark::Counter(submit, benchmark::Counter::kAvgIterations);
    state.counters["gpuMs"] = benchmark::Counter(gpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FinishedWorldStartView)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout
