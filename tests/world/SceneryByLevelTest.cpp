// Scenery that follows the level: scene objects shown or hidden both ways round their level, an
// obstacle by the shelter gone at its level and still gone after restarts, and the projected
// circle sized by the largest axis of a non-uniform scale.
#include <string>

#include "core/LevelNumber.h"
#include "core/Prefs.h"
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
