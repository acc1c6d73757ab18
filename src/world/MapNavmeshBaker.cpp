#include "world/MapNavmeshBaker.h"

#include <memory>

#include "core/LevelNumber.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/AsyncOperation.h"

namespace holdout {

void MapNavmeshBaker::OnCreate() {
    Instance = Ref<MapNavmeshBaker>(this);
    std::vector<NavmeshSurfaceHelper*> found;
    GetNode()->GetComponentsInChildren<NavmeshSurfaceHelper>(found, true);
    navmeshSurfaceHelpers.clear();
    for (NavmeshSurfaceHelper* h : found) navmeshSurfaceHelpers.emplace_back(h);
}

void MapNavmeshBaker::OnStart() {
    // Stands in for data baked with the scene: agents placed at start find ground at once.
    BuildAllNow();
    StartRoutine(BakeSurfaces());
    KeepUntilDestroyed(
        LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &MapNavmeshBaker::OnLevelChanged)));
}

void MapNavmeshBaker::OnDestroy() {
    if (Instance.Unchecked() == this) Instance.Reset();
}

void MapNavmeshBaker::OnLevelChanged(int) {
    Rebake();
}

void MapNavmeshBaker::Rebake() {
    StartRoutine(BakeSurfaces());
}

void MapNavmeshBaker::BuildAllNow() {
    for (const auto& helper : navmeshSurfaceHelpers) {
        NavMeshSurface* surface = nullptr;
        if (NavmeshSurfaceHelper* h = helper.Get(); h && h->GetNavmeshSurface(surface) && surface)
            surface->BuildNavMesh();
    }
}

namespace {
// Counts a rebuild as running for as long as its routine lives, also when it is cut short.
struct Running {
    int& count;
    explicit Running(int& c) : count(c) { ++count; }
    ~Running() { --count; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};
}  // namespace

Routine MapNavmeshBaker::BakeSurfaces() {
    Running running(runningBakes_);
    co_await Seconds(kBakeDelay);
    // Two level changes close together run two of these side by side; each starts from an empty
    // mesh, and a surface keeps whichever of its builds was asked for last.
    NavMesh::RemoveAllData();
    for (size_t i = 0; i < navmeshSurfaceHelpers.size(); ++i) {
        NavMeshSurface* found = nullptr;
        NavmeshSurfaceHelper* h = navmeshSurfaceHelpers[i].Get();
        if (!h || !h->GetNavmeshSurface(found) || !found) continue;
        Ref<NavMeshSurface> surface(found);
        std::shared_ptr<AsyncOperation> op = found->UpdateNavMeshAsync();
        co_await *op;
        if (NavMeshSurface* s = surface.Get()) s->AddData();
        co_await endOfFrame_;
    }
    ++completedBakes_;
    bakedEvent.Invoke();
}

}  // namespace holdout
