// Builds navigation data at run time from the colliders under a node (or in its whole scene) and
// keeps it in the world's navigation mesh while it is enabled.
//
// Data lives in world space: it is built where the colliders are and does not follow the node
// afterwards. Every surface in the world must use the same cell and tile size (one tile grid).
#pragma once

#include <memory>

#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/Schema.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Component.h"

namespace holdout {

class NavMeshSurface : public Component {
public:
    static constexpr const char* kTypeName = "NavMeshSurface";
    static void Describe(Schema<NavMeshSurface>& s);

    enum class CollectObjects { All = 0, Children = 2 };

    // ---- authored ----
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    /// Highest step, metres.
    float agentClimb = 0.4f;
    /// Steepest walkable slope, degrees.
    float agentSlope = 45.f;
    /// Voxel size, metres.
    float cellSize = 0.3f;
    /// Tiles build in parallel and keep tile sizes small; off, one tile covers everything.
    bool useTiles = true;
    /// Cells along a tile's side.
    int tileSize = 64;
    /// Walkable islands smaller than this (square metres) are dropped.
    float minRegionArea = 2.f;
    /// The area walkable tops get unless a modifier says otherwise.
    NavMeshAreas defaultArea = NavMeshAreas::Walkable;
    /// Children: the surface's node and what is under it. All: the surface's whole scene.
    CollectObjects collectObjects = CollectObjects::Children;
    /// Only colliders on nodes of these layers count.
    LayerMask layerMask{-1};
    /// Characters are not ground: nodes with an agent (and what is under them) are left out.
    bool ignoreNavMeshAgent = true;
    /// Builds before the first frame when the surface has no data yet, standing in for data
    /// baked with the scene, so agents have ground from the start.
    bool buildOnStart = true;

    // ---- run time ----
    /// Builds now and replaces the surface's data in the world's mesh.
    void BuildNavMesh();
    /// Collects the geometry now and builds it on a worker thread. When the operation completes
    /// the surface holds the new data; if its old data was in the world's mesh the new data
    /// takes its place, otherwise it waits for AddData. A later request wins over an earlier one
    /// that finishes after it.
    std::shared_ptr<AsyncOperation> UpdateNavMeshAsync();
    /// Puts the surface's data into the world's mesh (nothing if it has none or it is in).
    void AddData();
    /// Takes the surface's data out of the world's mesh; the surface keeps it.
    void RemoveData();
    /// Null until a build finished.
    const std::shared_ptr<const NavMeshData>& Data() const { return data_; }
    bool IsDataAdded() const { return instance_.Valid(); }

    /// The geometry a build would see now.
    void CollectSources(NavMeshBuildSources& out) const;
    NavMeshBuildSettings BuildSettings() const;

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void Replace(std::shared_ptr<const NavMeshData> data);

    std::shared_ptr<const NavMeshData> data_;
    NavMeshDataInstance instance_;
    int requested_ = 0;
    int applied_ = 0;
};

}  // namespace holdout
