/*
 * Gathers collider triangles from the scene, has them built into navigation data and ties that
 * data's place in the world to the surface being enabled. CollectSources walks the nodes;
 * BuildNavMesh then builds on the spot, while UpdateNavMeshAsync hands the sources over and
 * receives the result in a callback. Both go through Replace, which swaps data_. The counters
 * requested_ and applied_ order the builds, so an older result cannot overwrite a newer one.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace holdout {

void NavMeshSurface::Describe(Schema<NavMeshSurface>& s) {
    s.Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentClimb", &NavMeshSurface::agentClimb)
        .Field("agentSlope", &NavMeshSurface::agentSlope)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("useTiles", &NavMeshSurface::useTiles)
        .Field("tileSize", &NavMeshSurface::tileSize)
        .Field("minRegionArea", &NavMeshSurface::minRegionArea)
        .Field("defaultArea", &NavMeshSurface::defaultArea)
        .Field("collectObjects", &NavMeshSurface::collectObjects)
        .Field("layerMask", &NavMeshSurface::layerMask)
        .Field("ignoreNavMeshAgent", &NavMeshSurface::ignoreNavMeshAgent)
        .Field("buildOnStart", &NavMeshSurface::buildOnStart);
}

// cellHeight and threads keep their defaults: half the cell size, and a thread count picked from
// the machine.
NavMeshBuildSettings NavMeshSurface::BuildSettings() const {
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    s.agentSlope = agentSlope;
    s.cellSize = cellSize;
    s.useTiles = useTiles;
    s.tileSize = tileSize;
    s.minRegionArea = minRegionArea;
    return s;
}

namespace {

// The state of one walk. The buffers are shared by all nodes, which works because a node's
// colliders are finished before its children are visited.
struct Collector {
    const NavMeshSurface& surface;
    NavMeshBuildSources& out;
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    std::vector<Collider*> colliders;

    void Visit(const Node& node, bool ignored, NavMeshAreas area) {
        // Returning here skips the whole subtree. A layer outside the mask or `ignored` leaves out
        // only the node's own colliders; the walk goes on to the children, where another modifier
        // may lift `ignored`.
        if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
        if (surface.ignoreNavMeshAgent && node.GetComponent<NavMeshAgent>()) return;
        // The nearest modifier up the tree decides; one that does not override keeps the area
        // it inherited.
        if (auto* m = node.GetComponent<NavMeshModifier>(); m && m->Enabled()) {
            ignored = m->ignoreFromBuild;
            if (m->overrideArea) area = m->area;
        }
        if (!ignored && surface.layerMask.Contains(node.Layer())) {
            colliders.clear();
            node.GetComponents<Collider>(colliders);
            for (Collider* c : colliders) {
                if (!c->Enabled() || c->isTrigger) continue;
                vertices.clear();
                indices.clear();
                c->AppendWorldTriangles(vertices, indices);
                // Meshes may be open (terrain, ramps); every other shape is a closed solid.
                const bool solid = dynamic_cast<MeshCollider*>(c) == nullptr;
                out.Add(area, solid, vertices, indices);
            }
        }
        for (const auto& child : node.Children()) Visit(*child, ignored, area);
    }
};

}  // namespace

void NavMeshSurface::CollectSources(NavMeshBuildSources& out) const {
    Collector c{*this, out, {}, {}, {}};
    if (collectObjects == CollectObjects::All && GetNode()->GetScene()) {
        for (const auto& root : GetNode()->GetScene()->Roots()) c.Visit(*root, false, defaultArea);
    } else {
        // The surface's own node inherits nothing from above: the build starts here.
        c.Visit(*GetNode(), false, defaultArea);
    }
}

// The new data is added only if the old data was in the world; otherwise it is just stored for a
// later AddData. An error is logged, but the tiles that were built are still used.
void NavMeshSurface::Replace(std::shared_ptr<const NavMeshData> data) {
    if (data && !data->error.empty()) Log::Error("navigation: ", GetNode()->Name(), ": ", data->error);
    const bool wasAdded = instance_.Valid();
    if (wasAdded) NavMesh::RemoveNavMeshData(instance_);
    data_ = std::move(data);
    if (wasAdded) AddData();
}

void NavMeshSurface::BuildNavMesh() {
    NavMeshBuildSources sources;
    CollectSources(sources);
    // Taking the newest number makes every async request before this one stale, so its callback
    // drops the result.
    applied_ = ++requested_;
    RemoveData();
    Replace(NavMeshBuilder::Build(BuildSettings(), sources));
    AddData();
}

std::shared_ptr<AsyncOperation> NavMeshSurface::UpdateNavMeshAsync() {
    NavMeshBuildSources sources;
    // The geometry is gathered during the call, so later changes to the scene do not enter this
    // build.
    CollectSources(sources);
    const int request = ++requested_;
    Ref<NavMeshSurface> self(this);
    return nav::World::Get().StartBuild(BuildSettings(), std::move(sources),
                                        [self, request](std::shared_ptr<NavMeshData> data) {
                                            NavMeshSurface* s = self.Get();
                                            // Requests may finish in any order: once 2 is applied,
                                            // 1 is below applied_ and is dropped. A surface that
                                            // no longer exists is skipped.
                                            if (!s || request < s->applied_) return;
                                            s->applied_ = request;
                                            s->Replace(std::move(data));
                                        });
}

// Does nothing without data, while data is already added, or on an inactive surface, so callers
// need not check first.
void NavMeshSurface::AddData() {
    if (!data_ || instance_.Valid() || !IsActiveAndEnabled()) return;
    instance_ = NavMesh::AddNavMeshData(data_);
}

void NavMeshSurface::RemoveData() {
    NavMesh::RemoveNavMeshData(instance_);
}

void NavMeshSurface::OnEnable() {
    AddData();
}

void NavMeshSurface::OnStart() {
    // Data that is already present is kept and not built again.
    if (buildOnStart && !data_) BuildNavMesh();
}

void NavMeshSurface::OnDisable() {
    RemoveData();
}

}  // namespace holdout
