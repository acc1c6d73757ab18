// What a navigation build of a cluttered field and a crowd frame cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace holdout {
namespace {

// Times three kinds of navigation work: building a mesh from raw triangles, rebuilding one through
// a surface component, and stepping a crowd across one. ObstacleField collects the triangles
// through AddBox and feeds both the first and the last benchmark, while the surface benchmark sets
// up nodes with colliders instead. Each benchmark prepares its scene before the timed loop and
// seeds its random numbers with constants, so repeated runs of a build work on equal input.
void AddBox(NavMeshBuildSources& sources, NavMeshAreas area, Vec3 center, Vec3 half) {
    std::vector<Vec3> v;
    // The bits of i pick the corner's signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
    // (binary 101) is +x, -y, +z. The index list below depends on this numbering.
    for (int i = 0; i < 8; ++i)
        v.push_back(center +
                    Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z));
    // Two triangles a face, in the order -z, +z, bottom, top, -x, +x. All twelve share one
    // winding: for a triangle a, b, c the product (b - a) x (c - a) points into the box, so an
    // edited face must keep that order.
    const std::vector<int> idx = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                  2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    sources.Add(area, true, v, idx);
}

// A 60 x 60 m ground with 300 boxes of 0.6 to 2 m strewn over it, fixed seed.
NavMeshBuildSources ObstacleField() {
    NavMeshBuildSources s;
    // Half extents: centred at y = -0.5 with half height 0.5, the ground has its top at y = 0,
    // where the obstacles stand.
    AddBox(s, NavMeshAreas::Walkable, Vec3(0, -0.5f, 0), Vec3(30, 0.5f, 30));
    std::mt19937 rng(7);
    // Sizes are half extents too, so 0.3 to 1 gives edges of 0.6 to 2 m. A centre at 28 with half
    // size 1 reaches 29, still inside the ground's edge at 30.
    std::uniform_real_distribution<float> pos(-28.f, 28.f), size(0.3f, 1.f);
    for (int i = 0; i < 300; ++i)
        AddBox(s, NavMeshAreas::Walkable, Vec3(pos(rng), 1.f, pos(rng)), Vec3(size(rng), 1.f, size(rng)));
    return s;
}

void BM_BuildObstacleField(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    const NavMeshBuildSources sources = ObstacleField();
    NavMeshBuildSettings settings;
    // The argument is in whole centimetres because benchmark arguments are integers: 25 becomes
    // 0.25 m.
    settings.cellSize = static_cast<float>(state.range(0)) / 100.f;
    // A tile argument of 0 selects the untiled build.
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

// The run-time path a level-up takes: the surface collects its colliders (a ground and 300 boxes
// under it), builds with its own settings and swaps the data into the world's mesh.
void BM_SurfaceBuildNavMesh(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    auto engine = std::make_unique<Engine>();
    Node* ground = Node::Create("Ground");
    ground->SetPosition(Vec3(0, -0.5f, 0));
    // A collider's size is the full edge length, unlike the half extents AddBox takes, so 60 here
    // matches 30 there.
    ground->AddComponent<BoxCollider>()->size = Vec3(60, 1, 60);
    auto* surface = ground->AddComponent<NavMeshSurface>();
    // The timed loop calls the build itself.
    surface->buildOnStart = false;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-28.f, 28.f), size(0.6f, 2.f);
    for (int i = 0; i < 300; ++i) {
        Node* box = Node::Create("Obstacle", ground);
        box->SetPosition(Vec3(pos(rng), 1.f, pos(rng)));
        box->AddComponent<BoxCollider>()->size = Vec3(size(rng), 2.f, size(rng));
    }
    for (auto _ : state) surface->BuildNavMesh();
    state.counters["polys"] = surface->Data() ? surface->Data()->PolygonCount() : 0;
}
BENCHMARK(BM_SurfaceBuildNavMesh)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One crowd step (planning, steering, avoidance, nodes moved and turned) of agents crossing the
// obstacle field; each takes a fresh far destination once it gets where it was going.
void BM_CrowdUpdate(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    const int count = static_cast<int>(state.range(0));
    auto engine = std::make_unique<Engine>();
    NavMeshBuildSettings settings;
    settings.cellSize = 0.3f;
    settings.tileSize = 64;
    NavMeshDataInstance data = NavMesh::AddNavMeshData(NavMeshBuilder::Build(settings, ObstacleField()));
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-28.f, 28.f);
    // Draws points until one lies within 2 m of the mesh, so the mesh must already be added: with
    // none to find, the loop would not end.
    auto randomPoint = [&] {
        NavMeshHit hit;
        while (!NavMesh::SamplePosition(Vec3(coord(rng), 0.f, coord(rng)), hit, 2.f, NavMeshAreas::All)) {
        }
        return hit.position;
    };
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        Node* n = Node::Create("Agent");
        // Placed before the agent is added, so the component starts on a node already at a mesh
        // point.
        n->SetPosition(randomPoint());
        auto* a = n->AddComponent<NavMeshAgent>();
        a->radius = 0.4f;
        a->stoppingDistance = 0.3f;
        a->obstacleAvoidance = state.range(1) != 0;
        a->SetDestination(randomPoint());
        agents.push_back(a);
    }
    nav::World& world = nav::World::Get();
    auto retarget = [&] {
        // An agent still waiting for its path has none yet either; without the pending test it
        // would be given a new destination again and again.
        for (NavMeshAgent* a : agents)
            if (!a->PathPending() && !a->HasPath()) a->SetDestination(randomPoint());
    };
    // Into the steady state: paths planned, agents spread along them.
    for (int i = 0; i < 120; ++i) {
        retarget();
        world.StepCrowd(1.f / 60.f);
    }
    int onMesh = 0;
    for (auto _ : state) {
        // Picking new destinations samples the mesh, which is kept out of the measured step.
        state.PauseTiming();
        retarget();
        state.ResumeTiming();
        world.StepCrowd(1.f / 60.f);
    }
    // A count below the number of agents shows that some ended off the mesh.
    for (NavMeshAgent* a : agents) onMesh += a->IsOnNavMesh() ? 1 : 0;
    state.counters["onMesh"] = onMesh;
    // The mesh was added through a static call, so it is taken out here, while the engine still
    // lives, before the function runs again and adds another.
    data.Remove();
}
BENCHMARK(BM_CrowdUpdate)
    ->ArgNames({"agents", "avoidance"})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
