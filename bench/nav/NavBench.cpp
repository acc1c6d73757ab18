// What a navigation build of a cluttered field and a crowd frame cost.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/log/Log.h"
#include "platform/nav/NavMeshBuilder.h"

namespace holdout {
namespace {

void AddBox(NavMeshBuildSources& sources, NavMeshAreas area, Vec3 center, Vec3 half) {
    std::vector<Vec3> v;
    for (int i = 0; i < 8; ++i)
        v.push_back(center +
                    Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z));
    const std::vector<int> idx = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                  2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    sources.Add(area, true, v, idx);
}

// A 60 x 60 m ground with 300 boxes of 0.6 to 2 m strewn over it, fixed seed.
NavMeshBuildSources ObstacleField() {
    NavMeshBuildSources s;
    AddBox(s, NavMeshAreas::Walkable, Vec3(0, -0.5f, 0), Vec3(30, 0.5f, 30));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-28.f, 28.f), size(0.3f, 1.f);
    for (int i = 0; i < 300; ++i)
        AddBox(s, NavMeshAreas::Walkable, Vec3(pos(rng), 1.f, pos(rng)), Vec3(size(rng), 1.f, size(rng)));
    return s;
}

void BM_BuildObstacleField(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    const NavMeshBuildSources sources = ObstacleField();
    NavMeshBuildSettings settings;
    settings.cellSize = static_cast<float>(state.range(0)) / 100.f;
    settings.useTiles = state.range(1) > 0;
    settings.tileSize = static_cast<int>(state.range(1));
    settings.threads = static_cast<int>(state.range(2));
    int polys = 0, tiles = 0;
    for (auto _ : state) {
        auto data = NavMeshBuilder::Build(settings, sources);
        polys = data->PolygonCount();
        tiles = static_cast<int>(data->tiles.size());
        benchmark::DoNotOptimize(data);
    }
    state.counters["polys"] = polys;
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_BuildObstacleField)
    ->ArgNames({"cm", "tile", "threads"})
    ->Args({20, 0, 1})
    ->Args({30, 0, 1})
    ->Args({25, 64, 1})
    ->Args({25, 64, 4})
    ->Args({30, 64, 1})
    ->Args({30, 64, 4})
    ->Args({25, 96, 4})
    ->Args({20, 64, 4})
    ->Args({30, 100, 4})
    ->Args({30, 100, 2})
    ->Args({30, 50, 2})
    ->Args({25, 120, 4})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
