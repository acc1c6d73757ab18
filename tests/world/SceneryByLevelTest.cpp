// Scenery that follows the level: scene objects shown or hidden both ways round their level, an
// obstacle by the shelter gone at its level and still gone after restarts, the projected circle
// sized by the largest axis of a non-uniform scale, and the bridge's gate opening at its level.
#include <string>

#include "camera/CameraFollow.h"
#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/render/DecalProjector.h"
#include "support/GameWorld.h"
#include "world/ScalableProjector.h"
#include "world/SceneObject.h"
#include "world/ShelterObstacle.h"

namespace holdout::testing {
namespace {

class SceneryByLevelTest : public GameWorld {
protected:
    void StartAt(int level, const std::string& nodes) {
        AddScene("Scenery", R"({ "nodes": [ )" + ManagersJson() + ", " + nodes + " ] }");
        Start("Scenery", [level](Game&) {
            if (!Prefs::HasKey("LN")) Prefs::SetInt("LN", level);
        });
    }
};

TEST_F(SceneryByLevelTest, ASceneObjectIsShownFromItsLevelOnOrHiddenFromItWhenAuthoredInactive) {
    StartAt(
        1,
        R"({ "name": "Shown", "components": [ { "type": "SceneObject", "active": true, "targetLevel": 3 } ] },
                  { "name": "Hidden", "components": [ { "type": "SceneObject", "active": false, "targetLevel": 3 } ] })");
    struct Case {
        int level;
        bool shown, hidden;
    };
    // Down again at the end: a gate works both ways.
    for (const Case& c : {Case{1, false, true}, Case{2, false, true}, Case{3, true, false},
                          Case{4, true, false}, Case{2, false, true}}) {
        LevelNumber::SetValue(c.level);
        Step();
        EXPECT_EQ(Find("Shown")->ActiveSelf(), c.shown) << "level " << c.level;
        EXPECT_EQ(Find("Hidden")->ActiveSelf(), c.hidden) << "level " << c.level;
    }
}

TEST_F(SceneryByLevelTest, AFloorJoinsTheNavigationAtItsLevelAndAWallStopsCountingBelowIt) {
    StartAt(1, R"({ "name": "Floor", "components": [ { "type": "NavMeshModifier", "ignoreFromBuild": true },
                    { "type": "FloorSceneObject", "active": true, "targetLevel": 2,
                      "navMeshModifier": {"component": "Floor#NavMeshModifier"} } ] },
                  { "name": "Wall", "components": [ { "type": "NavMeshModifier" },
                    { "type": "WallSceneObject", "active": true, "targetLevel": 2,
                      "navMeshModifier": {"component": "Wall#NavMeshModifier"} } ] })");
    auto* floor = Get<NavMeshModifier>("Floor");
    auto* wall = Get<NavMeshModifier>("Wall");
    EXPECT_TRUE(floor->ignoreFromBuild) << "below its level a floor is left as authored";
    EXPECT_TRUE(Find("Floor")->ActiveSelf()) << "a floor's node is never hidden";
    EXPECT_TRUE(wall->ignoreFromBuild);
    EXPECT_FALSE(Find("Wall")->ActiveSelf());
    LevelNumber::SetValue(2);
    EXPECT_FALSE(floor->ignoreFromBuild);
    EXPECT_TRUE(Find("Wall")->ActiveSelf());
    EXPECT_FALSE(wall->ignoreFromBuild) << "a wall risen during play stands in the way";
}

// An obstacle must stay cleared: it never comes back, whatever level a later start has.
TEST_F(SceneryByLevelTest, AnObstacleClearedAtItsLevelStaysClearedAfterRestarts) {
    StartAt(3, R"({ "name": "Crates", "components": [ { "type": "ShelterObstacle", "unlockLevel": 4 } ] })");
    EXPECT_TRUE(Find("Crates")->ActiveSelf());
    LevelNumber::SetValue(4);
    EXPECT_FALSE(Find("Crates")->ActiveSelf());
    Restart();
    EXPECT_EQ(LevelNumber::Value(), 4);
    EXPECT_FALSE(Find("Crates")->ActiveSelf());
    LevelNumber::SetValue(5);
    Restart();
    EXPECT_FALSE(Find("Crates")->ActiveSelf());
}

TEST_F(SceneryByLevelTest, AProjectorFollowsTheLargestAxisOfItsNodesWorldScale) {
    StartAt(1, R"({ "name": "Circle", "scale": [1, 3, 2], "children": [
                    { "name": "Ring", "rotation": [90, 0, 0], "components": [
                      { "type": "DecalProjector", "orthographicSize": 1.5 }, { "type": "ScalableProjector" } ] } ] })");
    auto* projector = Get<DecalProjector>("Circle/Ring");
    EXPECT_FLOAT_EQ(Get<ScalableProjector>("Circle/Ring")->OriginSize(), 1.5f);
    EXPECT_FLOAT_EQ(projector->orthographicSize, 4.5f);
    Find("Circle")->SetLocalScale(Vec3(5, 1, 1));
    Step();
    EXPECT_FLOAT_EQ(projector->orthographicSize, 7.5f);
}

}  // namespace
}  // namespace holdout::testing

namespace holdout::testing {
namespace {

class BridgeGateTest : public GameWorld {};

// The gate of bridge B1 opens with a camera shot the first time the level reaches the bridge's;
// a later start at that level finds it open and shows no shot.
TEST_F(BridgeGateTest, TheGateOpensWithAShotWhenTheLevelFirstReachesTheBridgeAndStaysOpenAfterARestart) {
    Start("Camp", [](Game&) {
        if (!Prefs::HasKey("LN")) Prefs::SetInt("LN", 3);
    });
    auto* modifier = Get<NavMeshModifier>("BridgeB1");
    auto* gate = Get<Animator>("BridgeB1/Gate");
    auto* camera = CameraFollow::Instance.Get();
    ASSERT_TRUE(modifier && gate && camera);
    EXPECT_TRUE(modifier->overrideArea) << "shut, the bridge is no ground for walkers";
    EXPECT_TRUE(gate->IsInState(0, "Lock@idle"));

    LevelNumber::SetValue(4);
    EXPECT_FALSE(modifier->overrideArea);
    bool shown = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            shown |= camera->Target() == Find("BridgeB1/Gate");
            return gate->IsInState(0, "Lock@open");
        },
        4.f));
    EXPECT_TRUE(shown) << "the camera shows the gate as it opens";
    EXPECT_TRUE(RunUntil([&] { return camera->Target() == Player()->GetNode(); }, 6.f)) << "and comes back";

    Restart();
    EXPECT_FALSE(Get<NavMeshModifier>("BridgeB1")->overrideArea);
    EXPECT_FALSE(Find("BridgeB1/Gate")->ActiveSelf());
    for (int i = 0; i < 180; ++i) {
        Step();
        ASSERT_NE(CameraFollow::Instance->Target(), Find("BridgeB1/Gate")) << "no shot at a later start";
    }
}

}  // namespace
}  // namespace holdout::testing
