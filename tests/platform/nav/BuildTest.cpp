// What a surface's build sees: its colliders, the modifiers under it, and the areas they give;
// and how the finished mesh answers sampling and path queries.
#include "NavTestSupport.h"

namespace holdout::testing {
namespace {

using Areas = NavMeshAreas;
// Sampling and path queries here take plain integer masks, so the areas are converted once.
constexpr int kWalkable = AreaMaskBits(Areas::Walkable);
constexpr int kShelter = AreaMaskBits(Areas::ShelterFloor);
constexpr int kAll = AreaMaskBits(Areas::All);

TEST_F(NavTest, AnObstacleIsCarvedOutWithTheAgentsClearance) {
    NavMeshSurface* surface = Ground();
    Box("Wall", Vec3(0, 1, 0), Vec3(6, 2, 1), surface->GetNode());
    surface->BuildNavMesh();
    ASSERT_TRUE(NavMesh::HasData());

    EXPECT_TRUE(Sample(Vec3(0, 0, -3), 0.2f, kWalkable));
    // The nearest clear ground is about 1 m from the wall's centre and its top is 2 m up, so a 0.3
    // m search could only find floor inside the wall.
    EXPECT_FALSE(Sample(Vec3(0, 0, 0), 0.3f, kAll)) << "nothing walkable inside the wall";
    NavMeshHit hit;
    // The search starts inside the cleared strip. The near edge is about 0.4 m away and the far
    // one about 1.6 m, so the nearest point must be on the near side.
    ASSERT_TRUE(Sample(Vec3(0, 0, -0.6f), 2.f, kAll, &hit));
    // Half the wall's depth plus the agent's radius (within a voxel) stays clear.
    EXPECT_LE(hit.position.z, -0.5f - 0.5f + 0.05f);
    // The edge is expected at z = -1, and the two limits accept -1.35 to -0.95. Together they
    // catch both a missing clearance and one that is far too wide.
    EXPECT_GE(hit.position.z, -0.5f - 0.5f - 0.35f);
    EXPECT_NEAR(hit.position.y, 0.f, 0.2f);
    EXPECT_EQ(hit.mask, kWalkable);
}

TEST_F(NavTest, AClosedBoxLeavesNoFloorInsideIt) {
    // A hut big enough to hold an agent: its floor must not become an island under the roof.
    NavMeshSurface* surface = Ground();
    Box("Hut", Vec3(0, 1.5f, 0), Vec3(6, 3, 6), surface->GetNode());
    surface->BuildNavMesh();
    // The hut's sides are 3 m away and its roof 3 m up, so a 1 m search reaches nothing but the
    // floor inside.
    EXPECT_FALSE(Sample(Vec3(0, 0, 0), 1.f, kAll));
    NavMeshHit roof;
    ASSERT_TRUE(Sample(Vec3(0, 3, 0), 0.5f, kAll, &roof)) << "the roof is walkable, as any wide top";
    EXPECT_NEAR(roof.position.y, 3.f, 0.2f);
}

// One sampling query and its expected answer. The last field is the area bit of the polygon found,
// or 0 when nothing is.
struct AreaCase {
    const char* name;
    Vec3 point;
    int mask;
    bool found;
    int hitMask;
};

TEST_F(NavTest, SamplingFindsOnlyPolygonsOfTheAskedAreas) {
    NavMeshSurface* surface = Ground();
    // A shelter floor slab lying on the ground, marked by a modifier.
    Node* floor = Box("ShelterFloor", Vec3(5, 0.05f, 5), Vec3(5, 0.1f, 5), surface->GetNode());
    // The modifier sits on the slab itself, so the ground around it stays walkable and both areas
    // exist in one mesh.
    auto* m = floor->AddComponent<NavMeshModifier>();
    m->overrideArea = true;
    m->area = Areas::ShelterFloor;
    surface->BuildNavMesh();

    // The same two points are asked for with different masks. The reported mask is the area of the
    // polygon found and not the mask asked for: a search for shelter and walkable on the slab
    // gives shelter alone.
    const AreaCase cases[] = {
        {"shelter floor with its own bit", Vec3(5, 0, 5), kShelter, true, kShelter},
        {"shelter floor with every area", Vec3(5, 0, 5), kAll, true, kShelter},
        {"shelter floor in a mask of both", Vec3(5, 0, 5), kShelter | kWalkable, true, kShelter},
        {"shelter floor is not plain walkable ground", Vec3(5, 0, 5), kWalkable, false, 0},
        {"the open ground is walkable", Vec3(-5, 0, -5), kWalkable, true, kWalkable},
        {"the open ground is no shelter", Vec3(-5, 0, -5), kShelter, false, 0},
        {"no area at all finds nothing", Vec3(-5, 0, -5), 0, false, 0},
        {"jump areas were never built", Vec3(-5, 0, -5), AreaMaskBits(Areas::Jump), false, 0},
    };
    for (const auto& c : cases) {
        NavMeshHit hit;
        // The hit is filled in on a miss too, which is why its flag and mask are checked for both
        // outcomes.
        EXPECT_EQ(Sample(c.point, 0.6f, c.mask, &hit), c.found) << c.name;
        EXPECT_EQ(hit.hit, c.found) << c.name;
        EXPECT_EQ(hit.mask, c.hitMask) << c.name;
        if (c.found) {
            EXPECT_LT(hit.distance, 0.3f) << c.name;  // the slab's top, rounded up to a voxel
        }
    }
}

TEST_F(NavTest, SamplingReturnsTheNearestPointWithinTheDistanceOnly) {
    Ground(Vec3(0.f), 10.f, 10.f)->BuildNavMesh();
    // The mesh ends half a metre inside the ground's edge at x = 5.
    NavMeshHit hit;
    // From x = 6 to the mesh's edge at about 4.5 is 1.5 m, which a reach of 2 finds and a reach of
    // 1 does not.
    ASSERT_TRUE(Sample(Vec3(6, 0, 0), 2.f, kAll, &hit));
    EXPECT_NEAR(hit.position.x, 4.5f, 0.35f);
    EXPECT_NEAR(hit.position.z, 0.f, 0.05f);
    EXPECT_NEAR(hit.distance, 6.f - hit.position.x, 0.05f);
    EXPECT_FALSE(Sample(Vec3(6, 0, 0), 1.f, kAll, &hit));
    // A miss leaves an infinite distance, so the hit filled in by the search before it does not
    // linger.
    EXPECT_EQ(hit.distance, math::Infinity);
    EXPECT_FALSE(Sample(Vec3(0, 3, 0), 2.f, kAll)) << "three metres above is beyond two";
    // Height counts toward the distance like any other direction: 1 m up is within 1.5.
    EXPECT_TRUE(Sample(Vec3(0, 1, 0), 1.5f, kAll));
}

TEST_F(NavTest, IgnoredNodesAndTheirChildrenLeaveTheBuild) {
    NavMeshSurface* surface = Ground();
    // The first build has four boxes on open ground: two plain ones that must leave holes, a
    // trigger and a disabled collider that must not. The second build then changes the plain ones
    // through modifiers.
    Node* rock = Box("Rock", Vec3(-4, 1, 0), Vec3(2, 2, 2), surface->GetNode());
    Node* crate = Box("Crate", Vec3(4, 1, 0), Vec3(2, 2, 2), surface->GetNode());
    Box("Lid", Vec3(4, 2.5f, 0), Vec3(1, 1, 1), crate);  // a child of the crate
    Node* trigger = Box("Trigger", Vec3(0, 1, 5), Vec3(2, 2, 2), surface->GetNode());
    trigger->GetComponent<BoxCollider>()->isTrigger = true;
    Node* off = Box("Disabled", Vec3(0, 1, -5), Vec3(2, 2, 2), surface->GetNode());
    off->GetComponent<BoxCollider>()->SetEnabled(false);
    surface->BuildNavMesh();
    EXPECT_FALSE(Sample(Vec3(-4, 0, 0), 0.3f, kAll));
    EXPECT_FALSE(Sample(Vec3(4, 0, 0), 0.3f, kAll));
    EXPECT_TRUE(Sample(Vec3(0, 0, 5), 0.3f, kAll)) << "triggers are no ground and no obstacle";
    EXPECT_TRUE(Sample(Vec3(0, 0, -5), 0.3f, kAll)) << "disabled colliders are absent";

    // Ignoring a node takes its children out as well. The lid has no modifier of its own, so it
    // shows whether the rule is passed down.
    crate->AddComponent<NavMeshModifier>()->ignoreFromBuild = true;
    auto* keep = rock->AddComponent<NavMeshModifier>();
    keep->ignoreFromBuild = true;
    keep->SetEnabled(false);  // a disabled modifier counts for nothing
    // Modifiers are read when a surface is built, so the changes above need a new build to show.
    surface->BuildNavMesh();
    EXPECT_FALSE(Sample(Vec3(-4, 0, 0), 0.3f, kAll));
    EXPECT_TRUE(Sample(Vec3(4, 0, 0), 0.3f, kAll)) << "the crate and its lid are gone";
    // The lid's top was at y = 3. If only the crate had been dropped, the lid would still offer a
    // surface there.
    EXPECT_FALSE(Sample(Vec3(4, 3, 0), 0.5f, kAll)) << "no lid top either";
}

TEST_F(NavTest, ABridgeOverriddenAsNotWalkableOpensWhenTheOverrideIsSwitchedOff) {
    // Two banks with a river between them; the bridge deck spans it at bank height.
    Node* world = Node::Create("World");
    auto* surface = world->AddComponent<NavMeshSurface>();
    // This surface is added by hand and not by the ground helper, so building on start has to be
    // switched off here too.
    surface->buildOnStart = false;
    Box("SouthBank", Vec3(0, -0.5f, -8), Vec3(10, 1, 10), world);
    Box("NorthBank", Vec3(0, -0.5f, 8), Vec3(10, 1, 10), world);
    // The banks leave a gap from z = -3 to 3. The deck reaches from -4 to 4 with its top at y = 0,
    // level with the banks, so it overlaps each by a metre and needs no step.
    Node* bridge = Box("Bridge", Vec3(0, -0.25f, 0), Vec3(3, 0.5f, 8), world);
    auto* lock = bridge->AddComponent<NavMeshModifier>();
    lock->overrideArea = true;
    lock->area = Areas::NotWalkable;
    surface->BuildNavMesh();

    NavMeshPath path;
    EXPECT_FALSE(Sample(Vec3(0, 0, 0), 0.5f, kAll)) << "a not-walkable deck is a hole";
    // A path that cannot reach its target still counts as calculated. Callers have to look at the
    // status to tell a partial path from a complete one.
    ASSERT_TRUE(NavMesh::CalculatePath(Vec3(0, 0, -8), Vec3(0, 0, 8), kAll, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The last corner stays on the south bank, which ends at z = -3.
    EXPECT_LT(path.corners.back().z, -3.f);

    // The modifier stays on the bridge with its area unchanged. With the override off that area is
    // ignored and the deck is plain walkable ground again after the rebuild.
    lock->overrideArea = false;
    surface->BuildNavMesh();
    ASSERT_TRUE(NavMesh::CalculatePath(Vec3(0, 0, -8), Vec3(0, 0, 8), kAll, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(path.corners.back().z, 8.f, 0.1f);
    NavMeshHit hit;
    ASSERT_TRUE(Sample(Vec3(0, 0, 0), 0.5f, kAll, &hit));
    EXPECT_EQ(hit.mask, kWalkable);
}

TEST_F(NavTest, AModifiersAreaCoversItsChildrenUntilAnotherModifierSaysOtherwise) {
    NavMeshSurface* surface = Ground();
    // This node has no collider and only carries the modifier, so its area can reach the mesh just
    // through its children.
    Node* zone = Node::Create("Zone", surface->GetNode());
    auto* m = zone->AddComponent<NavMeshModifier>();
    m->overrideArea = true;
    m->area = Areas::ShelterFloor;
    Box("Slab", Vec3(-5, 0.05f, 0), Vec3(4, 0.1f, 4), zone);
    Node* plain = Box("PlainSlab", Vec3(5, 0.05f, 0), Vec3(4, 0.1f, 4), zone);
    // The modifier on the slab itself is nearer than the zone's and wins, which gives walkable
    // ground inside a shelter zone.
    auto* back = plain->AddComponent<NavMeshModifier>();
    back->overrideArea = true;
    back->area = Areas::Walkable;
    surface->BuildNavMesh();
    NavMeshHit hit;
    ASSERT_TRUE(Sample(Vec3(-5, 0.1f, 0), 0.3f, kAll, &hit));
    EXPECT_EQ(hit.mask, kShelter);
    ASSERT_TRUE(Sample(Vec3(5, 0.1f, 0), 0.3f, kAll, &hit));
    EXPECT_EQ(hit.mask, kWalkable);
}

TEST_F(NavTest, RaycastStopsAtTheMeshEdge) {
    NavMeshSurface* surface = Ground();
    Box("Wall", Vec3(0, 1, 0), Vec3(10, 2, 1), surface->GetNode());
    surface->BuildNavMesh();
    NavMeshHit hit;
    // True means the ray was blocked. It stops short of the wall by the agent's clearance, at
    // about z = -1.
    EXPECT_TRUE(NavMesh::Raycast(Vec3(0, 0, -5), Vec3(0, 0, 5), hit, kAll));
    EXPECT_NEAR(hit.position.z, -1.f, 0.35f);
    // The edge runs along x, so its normal points along z. The sign is left open.
    EXPECT_NEAR(std::abs(hit.normal.z), 1.f, 0.05f);
    // The wall ends at x = -5 and its clearance at about -5.5, so a ray along x = -8 is free. The
    // hit then holds the ray's end point.
    EXPECT_FALSE(NavMesh::Raycast(Vec3(-8, 0, -5), Vec3(-8, 0, 5), hit, kAll)) << "past the wall's end";
    EXPECT_NEAR(hit.position.z, 5.f, 1e-4f);
}

TEST_F(NavTest, SurfacesShareTheWorldsMeshOnlyOnTheSameGrid) {
    // Each surface sees only its own ground, so two islands stay apart even on one tile grid.
    NavMeshSurface* west = Ground(Vec3(-12, 0, 0), 20.f, 20.f);
    NavMeshSurface* east = Ground(Vec3(12, 0, 0), 20.f, 20.f);
    west->BuildNavMesh();
    east->BuildNavMesh();
    EXPECT_TRUE(west->IsDataAdded());
    EXPECT_TRUE(east->IsDataAdded());
    EXPECT_TRUE(Sample(Vec3(-12, 0, 0), 0.3f, kAll));
    EXPECT_TRUE(Sample(Vec3(12, 0, 0), 0.3f, kAll));

    NavMeshSurface* odd = Ground(Vec3(0, 0, 30), 10.f, 10.f);
    // The cell size sets the grid and is changed before the build. The world already holds data on
    // another grid, so the result is built but not added.
    odd->cellSize = 0.2f;
    Log::SetEcho(false);  // the refusal is logged
    odd->BuildNavMesh();
    Log::SetEcho(true);
    EXPECT_FALSE(odd->IsDataAdded());
    EXPECT_FALSE(Sample(Vec3(0, 0, 30), 0.3f, kAll));
    // A refusal leaves the data already in the world as it was.
    EXPECT_TRUE(west->IsDataAdded());

    // Both must go, because data left in the world would keep its grid in force.
    west->RemoveData();
    east->RemoveData();
    EXPECT_FALSE(NavMesh::HasData());
    EXPECT_NE(west->Data(), nullptr) << "a surface keeps its data out of the world";
    // Adds the mesh built earlier, with no new build: the surface kept it when the world refused
    // it.
    odd->AddData();
    EXPECT_TRUE(odd->IsDataAdded()) << "an empty world takes any grid";
    EXPECT_TRUE(Sample(Vec3(0, 0, 30), 0.3f, kAll));
    Log::SetEcho(false);
    // The same rule the other way round: the odd grid now holds the world, so the first surface is
    // the one turned away.
    west->AddData();
    Log::SetEcho(true);
    EXPECT_FALSE(west->IsDataAdded());
}

}  // namespace
}  // namespace holdout::testing
