// Rebuilding the whole of world 1's navigation after a level change, with every platform open and
// the bridge built (the largest mesh the world has): what the collection on the main thread and
// the build on the workers cost, and, in the running game, the wall time from the emptied mesh to
// the rebuilt one and the longest frame meanwhile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "app/Game.h"
#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSurface.h"
#include "world/MapNavmeshBaker.h"

namespace holdout {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// Milliseconds of processor time the calling thread has used: what a frame costs the main thread
/// itself, whatever else the machine runs.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

/// The Camp with every platform paid and bridge B1 built.
struct OpenWorld {
    std::unique_ptr<Game> game;
    std::string error;

    explicit OpenWorld(const char* folder) {
        Log::SetEcho(false);
        Log::SetMinimumLevel(LogLevel::Error);
        Options options;
        options.headless = true;
        options.seed = 1;
        options.saveDir = (std::filesystem::temp_directory_path() / folder).string();
        std::filesystem::remove_all(options.saveDir);
        game = std::make_unique<Game>(options);
        if (!game->Start(error)) return;
        Prefs::SetInt("LN", 8);
        Prefs::SetInt("PAWoodlotWood", 40);
        Prefs::SetInt("PAWoodlotWoodPlank", 10);
        Prefs::SetInt("PAQuarryWoodPlank", 30);
        Prefs::SetInt("PAQuarryStone", 20);
        Prefs::SetInt("PABridgeB1WoodPlank", 40);
        Prefs::SetBool("HasBridgeBuiltBridgeB1", true);
        Prefs::SetInt("PAFarBankWoodPlank", 60);
        Prefs::SetInt("PAFarBankStone", 30);
        Prefs::SetInt("PARuinsWoodPlank", 80);
        Prefs::SetInt("PARuinsStone", 40);
        Prefs::SetInt("PARuinsZombieMeat", 20);
        if (!game->LoadScene("Camp", error)) return;
        // Past the start and the rebuild a second into it.
        for (int i = 0; i < 150; ++i) game->Frame();
    }
    NavMeshSurface* Surface() const {
        MapNavmeshBaker* baker = MapNavmeshBaker::Instance.Get();
        NavMeshSurface* s = nullptr;
        if (baker && !baker->navmeshSurfaceHelpers.empty() && baker->navmeshSurfaceHelpers[0])
            baker->navmeshSurfaceHelpers[0]->GetNavmeshSurface(s);
        return s;
    }
};

// The main thread's share before the build starts: walking the scene for its colliders.
void BM_WorldNavCollect(benchmark::State& state) {
    OpenWorld world("holdout-bench-nav-collect");
    NavMeshSurface* surface = world.Surface();
    if (!surface) {
        state.SkipWithError(world.error.empty() ? "no navigation surface" : world.error.c_str());
        return;
    }
    size_t triangles = 0;
    for (auto _ : state) {
        NavMeshBuildSources sources;
        surface->CollectSources(sources);
        triangles = sources.Indices().size() / 3;
        benchmark::DoNotOptimize(sources);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_WorldNavCollect)->Unit(benchmark::kMicrosecond);

// The workers' share: the tiles of the whole world, on 1 to 4 threads.
void BM_WorldNavBuild(benchmark::State& state) {
    OpenWorld world("holdout-bench-nav-build");
    NavMeshSurface* surface = world.Surface();
    if (!surface) {
        state.SkipWithError(world.error.empty() ? "no navigation surface" : world.error.c_str());
        return;
    }
    NavMeshBuildSources sources;
    surface->CollectSources(sources);
    NavMeshBuildSettings settings = surface->BuildSettings();
    settings.threads = static_cast<int>(state.range(0));
    int polygons = 0, tiles = 0;
    for (auto _ : state) {
        auto data = NavMeshBuilder::Build(settings, sources);
        polygons = data->PolygonCount();
        tiles = static_cast<int>(data->tiles.size());
        benchmark::DoNotOptimize(data);
    }
    state.counters["polygons"] = polygons;
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_WorldNavBuild)->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The main thread's share when the build lands: the tiles join the world's mesh and every agent
// is seated again.
void BM_WorldNavLand(benchmark::State& state) {
    OpenWorld world("holdout-bench-nav-land");
    NavMeshSurface* surface = world.Surface();
    if (!surface || !surface->Data()) {
        state.SkipWithError(world.error.empty() ? "no navigation data" : world.error.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        surface->RemoveData();
        state.ResumeTiming();
        surface->AddData();
    }
    state.counters["tiles"] = static_cast<double>(surface->Data()->tiles.size());
}
BENCHMARK(BM_WorldNavLand)->Unit(benchmark::kMicrosecond);

// The game as it plays: a level change, the baker's wait, the emptied mesh, the build on the
// workers and its landing. Builds land when they are done (as in play), not on a fixed frame.
// Counters: the wall time from the emptied mesh to the rebuilt one and the frames it spans, the
// longest of those frames (wall, and the main thread's own processor time), the frame of the level change itself (the game's reactions to it), and
// the longest ordinary frame for comparison.
void BM_WorldNavRebuildAfterLevelChange(benchmark::State& state) {
    OpenWorld world("holdout-bench-nav-rebuild");
    MapNavmeshBaker* baker = MapNavmeshBaker::Instance.Get();
    if (!baker) {
        state.SkipWithError(world.error.empty() ? "no map baker" : world.error.c_str());
        return;
    }
    NavMesh::SetBuildsLandNextFrame(false);
    // The longest of a second of ordinary frames, for comparison.
    double steadyMax = 0.0;
    for (int i = 0; i < 60; ++i) {
        const Clock::time_point t0 = Clock::now();
        world.game->Frame();
        steadyMax = std::max(steadyMax, Ms(Clock::now() - t0));
    }
    double wallSum = 0.0, wallMax = 0.0, rebuildFrameMax = 0.0, rebuildFrameCpuMax = 0.0, levelFrameMax = 0.0;
    int rebuilds = 0, framesSum = 0;
    for (auto _ : state) {
        const int done = baker->CompletedBakes();
        Clock::time_point emptiedAt{};
        bool emptied = false;
        Clock::time_point frameStart = Clock::now();
        // The level change and the frame it happens in: the game's own reactions, before the
        // baker's wait.
        LevelNumber::SetValue(LevelNumber::Value() + 1);
        world.game->Frame();
        levelFrameMax = std::max(levelFrameMax, Ms(Clock::now() - frameStart));
        frameStart = Clock::now();
        double cpuStart = ThreadCpuMs();
        for (int i = 0; i < 100000 && baker->CompletedBakes() == done; ++i) {
            world.game->Frame();
            const Clock::time_point now = Clock::now();
            const double cpuNow = ThreadCpuMs();
            if (!emptied && !NavMesh::HasData()) {
                emptied = true;
                emptiedAt = frameStart;
            }
            if (emptied) {
                rebuildFrameMax = std::max(rebuildFrameMax, Ms(now - frameStart));
                rebuildFrameCpuMax = std::max(rebuildFrameCpuMax, cpuNow - cpuStart);
                ++framesSum;
            }
            frameStart = now;
            cpuStart = cpuNow;
        }
        const double wall = Ms(Clock::now() - emptiedAt);
        wallSum += wall;
        wallMax = std::max(wallMax, wall);
        ++rebuilds;
    }
    state.counters["rebuild_wall_ms"] = rebuilds ? wallSum / rebuilds : 0.0;
    state.counters["rebuild_wall_max_ms"] = wallMax;
    state.counters["rebuild_frames"] = rebuilds ? static_cast<double>(framesSum) / rebuilds : 0.0;
    state.counters["longest_rebuild_frame_ms"] = rebuildFrameMax;
    state.counters["longest_rebuild_frame_cpu_ms"] = rebuildFrameCpuMax;
    state.counters["level_change_frame_ms"] = levelFrameMax;
    state.counters["longest_steady_frame_ms"] = steadyMax;
}
BENCHMARK(BM_WorldNavRebuildAfterLevelChange)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout
