// The autopilot's walking map: a map laid again over colliders that did not change takes its
// last cells, and one laid after any change the grid depends on equals a map laid afresh.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/AutopilotMap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

using namespace holdout;

namespace {

constexpr int kGround = 3, kDamagable = 9, kObstacle = 15;

/// A patch of ground with a wall and a tree on it.
struct MapWorld {
    // The engine is a member, so it exists before this body creates nodes. The ground's top lies
    // at y 0 (centre -0.5, height 1) and spans -6 to 6 in x and z; the wall and the tree stand on
    // it from y 0 to 2. The closing Step runs one frame over the new nodes before a map is laid.
    MapWorld() {
        PhysicsSettings settings;
        settings.layerNames[kGround] = "Ground";
        settings.layerNames[kDamagable] = "Damagable";
        settings.layerNames[kObstacle] = "Obstacle";
        PhysicsWorld::Instance().Configure(settings);
        Box("Ground", kGround, {0.f, -0.5f, 0.f}, {12.f, 1.f, 12.f});
        wall = Box("Wall", kObstacle, {2.f, 1.f, 0.f}, {0.5f, 2.f, 4.f});
        tree = Box("Tree", kDamagable, {-3.f, 1.f, -3.f}, {0.6f, 2.f, 0.6f});
        Step();
    }

    Node* Box(const char* name, int layer, glm::vec3 at, glm::vec3 size) {
        Node* n = Node::Create(name);
        n->SetLayer(layer);
        n->SetPosition(at);
        n->AddComponent<BoxCollider>()->size = size;
        return n;
    }
    void Step() { engine.Frame(1.f / 60.f); }
    // The second argument is the same for each map, so two builds can differ only through the
    // world.
    void Lay(AutopilotMap& map) { map.Build(engine.Scenes().ActiveScene(), 0.42f); }

    Engine engine;
    Node* wall = nullptr;
    Node* tree = nullptr;
};

/// Which cells are open, sampled at every cell centre over the ground.
std::vector<bool> Cells(const AutopilotMap& map) {
    // The sample points are fixed, so lists taken before and after a change, or from two maps,
    // compare entry by entry. They reach past the first ground to take in the strips that later
    // cases add at x 6 to 12 and -12 to -6.
    std::vector<bool> open;
    for (float z = -6.75f; z < 7.f; z += AutopilotMap::kCell)
        for (float x = -12.75f; x < 12.f; x += AutopilotMap::kCell) open.push_back(map.Open(Vec3(x, 0.f, z)));
    return open;
}

}  // namespace

TEST(AutopilotMapTest, LaidAgainOverUnchangedCollidersItTakesItsLastCells) {
    MapWorld world;
    AutopilotMap map;
    world.Lay(map);
    const std::vector<bool> first = Cells(map);
    EXPECT_FALSE(map.Open(Vec3(2.f, 0.f, 0.f))) << "the wall closes its cells";
    EXPECT_FALSE(map.Open(Vec3(-3.f, 0.f, -3.f))) << "the tree closes its cells";
    // A spot closed by hand opens again when the map is laid again.
    map.Close(Vec3(-4.f, 0.f, 4.f), 1.f);
    EXPECT_FALSE(map.Open(Vec3(-4.f, 0.f, 4.f)));
    world.Step();
    world.Lay(map);
    // Neither the frame in between nor the spot closed by hand counts as a change: the second Lay
    // raises only the reuse count.
    EXPECT_EQ(map.FullBuilds(), 1);
    EXPECT_EQ(map.ReusedBuilds(), 1);
    EXPECT_EQ(Cells(map), first);
    std::vector<Vec3> route;
    // The straight line between these points meets the wall, which fills x 1.75 to 2.25 and z -2
    // to 2, so the route has to pass round one of its ends.
    EXPECT_TRUE(map.Route(Vec3(-5.f, 0.f, 0.f), Vec3(5.f, 0.f, 0.f), route));
}

TEST(AutopilotMapTest, AnyChangeTheGridDependsOnLaysItAfresh) {
    struct Case {
        const char* name;
        std::function<void(MapWorld&)> change;
        // False skips only the comparison with the map before the change; the one with a fresh map
        // still runs.
        bool shows = true;
    };
    const Case cases[] = {
        {"wall moved", [](MapWorld& w) { w.wall->SetPosition({-1.f, 1.f, 2.f}); }},
        {"wall resized",
         [](MapWorld& w) {
             // The size is a plain field, so MarkChanged follows the write. The wall now spans z
             // -4.5 to 4.5.
             auto* box = w.wall->GetComponent<BoxCollider>();
             box->size = {0.5f, 2.f, 9.f};
             box->MarkChanged();
         }},
        {"wall switched off", [](MapWorld& w) { w.wall->GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"wall made a trigger", [](MapWorld& w) { w.wall->GetComponent<BoxCollider>()->isTrigger = true; }},
        {"wall put on another layer", [](MapWorld& w) { w.wall->SetLayer(kGround + 1); }},
        {"tree deactivated", [](MapWorld& w) { w.tree->SetActive(false); }},
        {"tree moved", [](MapWorld& w) { w.tree->SetPosition({4.f, 1.f, 4.f}); }},
        {"a new wall", [](MapWorld& w) { w.Box("Fence", kObstacle, {-2.f, 1.f, 3.f}, {4.f, 2.f, 0.5f}); }},
        {"more ground", [](MapWorld& w) { w.Box("Step", kGround, {9.f, -0.5f, 0.f}, {6.f, 1.f, 4.f}); }, false},
        {"more ground before the first cell",
         [](MapWorld& w) { w.Box("Step", kGround, {-9.f, -0.5f, -1.f}, {6.f, 1.f, 4.f}); }, false},
        {"a wall on the new ground",
         [](MapWorld& w) {
             // This strip meets the old ground at x -6, and the fence, at x -8.25 to -7.75, stands
             // wholly on it.
             w.Box("Step", kGround, {-9.f, -0.5f, -1.f}, {6.f, 1.f, 4.f});
             w.Box("Fence", kObstacle, {-8.f, 1.f, -1.f}, {0.5f, 2.f, 3.f});
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so changes do not add up from one case to the next.
        MapWorld world;
        AutopilotMap map;
        world.Lay(map);
        const std::vector<bool> before = Cells(map);
        c.change(world);
        world.Step();
        world.Lay(map);
        AutopilotMap fresh;
        world.Lay(fresh);
        // A part build counts as a full one too: the first Lay makes one full build, the second
        // raises that to 2 and the part builds to 1.
        EXPECT_EQ(map.FullBuilds(), 2);
        EXPECT_EQ(map.PartBuilds(), 1) << "only what the change can reach is asked again";
        EXPECT_EQ(map.Cells(), fresh.Cells());
        EXPECT_EQ(Cells(map), Cells(fresh));
        if (c.shows) {
            EXPECT_NE(Cells(map), before) << "the change should show on the map";
        }
    }
}
