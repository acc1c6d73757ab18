// The world's navigation mesh as the game queries it: add and remove built data, nearest-point
// sampling, paths and straight-line walks, each restricted to an area mask.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/nav/NavMeshAreas.h"
#include "platform/nav/NavMeshData.h"
#include "platform/scene/Action.h"

namespace holdout {

struct NavMeshHit {
    Vec3 position{0.f};
    /// Only ray casts fill it: the normal of the edge that stopped the ray.
    Vec3 normal{0.f};
    /// Metres from the query's source; infinity when nothing was found.
    float distance = 0.f;
    /// The area bit of the polygon found (0 when none).
    int mask = 0;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
public:
    /// From the source to the target (or as near as the mesh gets), both on the mesh.
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

/// A handle to data added to the world's mesh. Tests false once the data was removed (also by
/// RemoveAllData).
class NavMeshDataInstance {
public:
    bool Valid() const;
    int Id() const { return id_; }
    void Remove();

private:
    friend class NavMesh;
    int id_ = 0;
};

class NavMesh {
public:
    /// Adds built data to the world's mesh; agents standing on it attach at once. Data built on
    /// another tile grid than data already in the world is refused (an invalid handle, logged):
    /// surfaces that share the world share their cell and tile sizes.
    static NavMeshDataInstance AddNavMeshData(std::shared_ptr<const NavMeshData> data);
    /// Raised each time data enters the world's mesh, after agents on it attached: whoever waits
    /// for ground that is not built yet listens here.
    static Action<>& DataAdded();
    static void RemoveNavMeshData(NavMeshDataInstance& instance);
    /// Empties the world's mesh. Agents stay where they are, off the mesh, until data returns.
    static void RemoveAllData();
    /// Replayable runs: a build running on a worker thread lands at the start of the frame after
    /// it began, the main thread waiting for it if need be, so the frame it lands in never hangs
    /// on the machine's speed. Off (the default), a build lands in the first frame after it ends.
    static void SetBuildsLandNextFrame(bool wait);
    static bool BuildsLandNextFrame();
    /// Whether any polygon is in the world's mesh.
    static bool HasData();
    /// Makes room for at least `count` agents walking at once (a spawner's authored population),
    /// so that the crowd need not grow while they appear. A full crowd grows on its own too.
    static void ReserveAgents(int count);
    /// How many agents the crowd has room for now.
    static int AgentCapacity();
    /// How many agents are enabled now (on the mesh or waiting for it).
    static int AgentCount();

    /// The nearest mesh point to `source` within `maxDistance` metres on polygons whose area is in
    /// `areaMask`. False (hit.hit false, distance infinity) when there is none.
    static bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    static bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance,
                               NavMeshAreas areaMask) {
        return SamplePosition(source, hit, maxDistance, AreaMaskBits(areaMask));
    }
    /// A path between the mesh points nearest to source and target. True when a path exists,
    /// complete or partial (then it ends as close to the target as the mesh allows).
    static bool CalculatePath(const Vec3& source, const Vec3& target, int areaMask, NavMeshPath& path);
    /// Walks the mesh surface in a straight line from source toward target. True when an edge
    /// stops it (hit.position is where); false when the target is reached.
    static bool Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask);
};

}  // namespace holdout
