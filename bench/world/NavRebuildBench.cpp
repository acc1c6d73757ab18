// Rebuilding the whole of world 1's navigation after a level change, with every platform open and
// the bridge built (the largest mesh the world has): what the collection on the main thread and
// the build on the workers cost, and, in the running game, the wall time from the emptied mesh to
// the rebuilt one and the longest frame meanwhile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The game as it plays: a level change, the baker's wait, the emptied mesh, the build on the
// workers and its landing. Builds land when they are done (as in play), not on a fixed frame.
// Counters: the wall time from the emptied mesh to the rebuilt one, and the longest frame of the
// whole rebuild (the level change included).
void BM_WorldNavRebuildAfterLevelChange(benchmark::State& state) {
    OpenWorld world("holdout-bench-nav-rebuild");
    MapNavmeshBaker* baker = MapNavmeshBaker::Instance.Get();
    if (!baker) {
        state.SkipWithError(world.error.empty() ? "no map baker" : world.error.c_str());
        return;
    }
    NavMesh::SetBuildsLandNextFrame(false);
    double wallSum = 0.0, wallMax = 0.0, frameMax = 0.0;
    int rebuilds = 0;
    for (auto _ : state) {
        const int done = baker->CompletedBakes();
        Clock::time_point emptiedAt{};
        bool emptied = false;
        Clock::time_point frameStart = Clock::now();
        LevelNumber::SetValue(LevelNumber::Value() + 1);
        for (int i = 0; i < 100000 && baker->CompletedBakes() == done; ++i) {
            world.game->Frame();
            const Clock::time_point now = Clock::now();
            frameMax = std::max(frameMax, Ms(now - frameStart));
            if (!emptied && !NavMesh::HasData()) {
                emptied = true;
                emptiedAt = frameStart;
            }
            frameStart = now;
        }
        const double wall = Ms(Clock::now() - emptiedAt);
        wallSum += wall;
        wallMax = std::max(wallMax, wall);
        ++rebuilds;
    }
    state.counters["rebuild_wall_ms"] = rebuilds ? wallSum / rebuilds : 0.0;
    state.counters["rebuild_wall_max_ms"] = wallMax;
    state.counters["longest_frame_ms"] = frameMax;
}
BENCHMARK(BM_WorldNavRebuildAfterLevelChange)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout
