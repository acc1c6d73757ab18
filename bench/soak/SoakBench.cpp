// An hour of game time in the Camp, headless, with the bot walking its loops through the joystick (and
// so harvesting what it passes): reports the process's resident memory at the start and at the end, and
// how it grew (with the figure at half time, so a one-off step tells itself from a steady climb), and
// the scene's node count at the start and at the end, so a leak over a long session shows as a figure
// rather than as a crash on a phone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace holdout {
namespace {

// Resident set size in MiB, from /proc (Linux).
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// Nodes of the active scene and of the holding scene (pools keep their idle objects there).
double NodeCount(Game& game) {
    size_t nodes = 0;
    std::vector<Node*> stack;
    SceneManager& scenes = game.GetEngine().Scenes();
    for (Scene* scene : {&scenes.ActiveScene(), &scenes.HoldingScene()})
        for (auto& r : scene->Roots()) stack.push_back(r.get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        ++nodes;
        for (auto& c : n->Children()) stack.push_back(c.get());
    }
    return static_cast<double>(nodes);
}

void BM_CampHourSoak(benchmark::State& state) {
    Log::SetEcho(false);
    Options options;
    options.headless = true;
    options.autopilotWalk = true;
    options.seed = 1;
    options.saveDir = (std::filesystem::temp_directory_path() / "holdout-bench-soak").string();
    std::filesystem::remove_all(options.saveDir);
    const int frames = static_cast<int>(state.range(0)) * 60;
    for (auto _ : state) {
        Game game(options);
        std::string error;
        if (!game.Start(error) || !game.LoadScene("Camp", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // The first minute settles the caches and pools; memory is measured from there.
        for (int i = 0; i < 3600; ++i) game.Frame();
        const double start = ResidentMiB();
        const double nodesStart = NodeCount(game);
        for (int i = 0; i < frames / 2; ++i) game.Frame();
        const double half = ResidentMiB();
        for (int i = frames / 2; i < frames; ++i) game.Frame();
        const double end = ResidentMiB();
        state.counters["rss_start_MiB"] = start;
        state.counters["rss_half_MiB"] = half;
        state.counters["rss_end_MiB"] = end;
        state.counters["nodes_start"] = nodesStart;
        state.counters["nodes_end"] = NodeCount(game);
        state.counters["rss_growth_MiB"] = end - start;
        state.counters["game_seconds"] = static_cast<double>(state.range(0));
    }
}
// One run of an hour of game time (60 fps frames); the figure is the wall time of the hour.
BENCHMARK(BM_CampHourSoak)->Arg(3600)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
