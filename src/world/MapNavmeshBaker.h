// Keeps the world's navigation in step with its shape: every surface is built when the scene
// starts and rebuilt, surface by surface on worker threads, a moment after each level change.
// Agents stay where they stand while the mesh is away and walk on once their ground is back.
#pragma once

#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "world/NavmeshSurfaceHelper.h"

namespace holdout {

class MapNavmeshBaker : public Component {
public:
    /// Starts after every other component of its scene, so the first build sees the world as
    /// the starts left it (locked platforms hidden, their walls raised).
    static constexpr int kExecutionRank = 1000;

    static inline Ref<MapNavmeshBaker> Instance;

    /// Seconds of game time between a start or level change and the rebuild.
    static constexpr float kBakeDelay = 1.f;

    /// The helpers under the baker's node, found on creation, in tree order.
    std::vector<Ref<NavmeshSurfaceHelper>> navmeshSurfaceHelpers;

    /// Raised when a rebuild has put every surface's new data into the mesh.
    Action<> bakedEvent;
    /// Rebuilds finished since the scene started (the build at start not counted).
    int CompletedBakes() const { return completedBakes_; }
    /// Rebuilds waiting or running now.
    int RunningBakes() const { return runningBakes_; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Waits kBakeDelay, empties the world's mesh, then rebuilds each surface in turn.
    Routine BakeSurfaces();
    /// Starts a rebuild, as a level change does (for changes of shape that bring no level: a
    /// finished bridge).
    void Rebake();

    static void Describe(Schema<MapNavmeshBaker>&) {}

private:
    void OnLevelChanged(int level);
    void BuildAllNow();

    WaitForEndOfFrame endOfFrame_;
    int completedBakes_ = 0;
    int runningBakes_ = 0;
};

}  // namespace holdout
