// The field of view: what it reports and when, the strict cone edge, sight lines blocked by
// obstacles, colliders that vanish, and the cone mesh.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/CharacterFOV.h"
#include "combat/CombatWorld.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"

namespace holdout::testing {
namespace {

class FieldOfViewTest : public CombatWorld {
protected:
    /// An eye at (0, 1, 0) looking along +z; `fov` fields are spliced into its CharacterFOV.
    void LoadEye(const std::string& targets, const std::string& fov = "") {
        Load(R"({ "name": "Eye", "position": [0, 1, 0], "components": [
                 { "type": "CharacterFOV", "viewRadius": 5, "viewAngle": 90, "targetMask": ["Damagable"],
                   "obstacleMask": ["Obstacle"] )" +
             fov + R"( } ] })" + (targets.empty() ? "" : ", " + targets));
        eye = Get<CharacterFOV>("Eye");
        ASSERT_NE(eye, nullptr);
        using Handler = Delegate<void(Collider*)>;
        eye->TargetsInFOVEvent().Add(Handler([this](Collider* c) { log.push_back("in " + Name(c)); }));
        eye->TargetEnteredFOVEvent().Add(Handler([this](Collider* c) { log.push_back("enter " + Name(c)); }));
        eye->TargetExitFOVEvent().Add(Handler([this](Collider* c) { log.push_back("exit " + Name(c)); }));
    }
    static std::string Target(const std::string& name, const std::string& position) {
        return R"({ "name": ")" + name + R"(", "layer": "Damagable", "position": )" + position +
               R"(, "components": [ { "type": "SphereCollider", "radius": 0.3 } ] })";
    }
    static std::string Name(Collider* c) { return c ? c->GetNode()->Name() : "(gone)"; }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    CharacterFOV* eye = nullptr;
    std::vector<std::string> log;
};

TEST_F(FieldOfViewTest, TargetAheadIsEnteredAtTheFirstScanAndOnlyRepeatedAfterwards) {
    LoadEye(Target("Ahead", "[0, 1, 3]"));
    // The first scan comes one interval (0.2 s) after the eye was enabled at load.
    RunFor(0.15f);
    EXPECT_TRUE(Take().empty());
    RunFor(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"in Ahead", "enter Ahead"}));
    RunFor(0.2f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"in Ahead"}));
    ASSERT_EQ(eye->visibleTargets().size(), 1u);
    EXPECT_EQ(eye->visibleTargets()[0]->GetNode()->Name(), "Ahead");
}

TEST_F(FieldOfViewTest, SeesOnlyWhatIsInsideTheConeWithAClearLineOfSight) {
    // The wall lies across the line to Hidden but not across the line to Ahead.
    LoadEye(Target("Ahead", "[0, 1, 3]") + "," + Target("Far", "[0, 1, 5.6]") + "," +
            Target("Behind", "[0, 1, -3]") + "," + Target("Side", "[3, 1, 0.5]") + "," +
            Target("Hidden", "[1.5, 1, 3.5]") + "," +
            R"({ "name": "Wall", "layer": "Obstacle", "position": [1, 1, 2.3],
                 "components": [ { "type": "BoxCollider", "size": [1, 2, 0.2] } ] })");
    eye->FindVisibleTargets();
    EXPECT_EQ(Take(), (std::vector<std::string>{"in Ahead", "enter Ahead"}));

    // Stepping out of cover is seen at the next scan.
    Find("Hidden")->SetPosition(Vec3(-1.5f, 1.f, 3.5f));
    eye->FindVisibleTargets();
    auto seen = Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "enter Hidden"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "enter Ahead"), 0);
}

TEST_F(FieldOfViewTest, ATargetExactlyOnTheConesEdgeIsNotSeen) {
    LoadEye(Target("Edge", "[2, 1, 2]"));
    const Vec3 offset = Find("Edge")->Position() - eye->GetNode()->Position();
    const float edge = math::Angle(eye->GetNode()->Forward(), math::Normalize(offset));
    eye->viewAngle = 2.f * edge;
    eye->FindVisibleTargets();
    EXPECT_TRUE(Take().empty());
    eye->viewAngle = 2.f * std::nextafter(edge, 180.f);
    eye->FindVisibleTargets();
    EXPECT_EQ(Take(), (std::vector<std::string>{"in Edge", "enter Edge"}));
}

TEST_F(FieldOfViewTest, DisabledAndDestroyedCollidersLeaveAtTheNextScan) {
    LoadEye(Target("A", "[0, 1, 2]") + "," + Target("B", "[0.5, 1, 3]"));
    eye->FindVisibleTargets();
    Take();
    Get<Collider>("A")->SetEnabled(false);
    Destroy(Find("B"));
    Step();
    eye->FindVisibleTargets();
    // A destroyed collider is reported as gone, so no listener touches a dead object.
    auto exits = Take();
    std::sort(exits.begin(), exits.end());
    EXPECT_EQ(exits, (std::vector<std::string>{"exit (gone)", "exit A"}));
    EXPECT_TRUE(eye->visibleTargets().empty());
}

TEST_F(FieldOfViewTest, ConeMeshCastsOneRayPerStepAcrossTheAngle) {
    LoadEye("", R"(, "drawFieldGraphic": true, "meshResolution": 0.5, "edgeResolveIterations": 4,
                   "edgeDstThreshold": 0.5)");
    ASSERT_NE(eye->viewMesh, nullptr);
    // 90 degrees at 0.5 rays per degree: 45 steps, 46 rays two degrees apart, around the origin.
    const auto& vertices = eye->viewMesh->Vertices();
    ASSERT_EQ(vertices.size(), 47u);
    EXPECT_EQ(eye->viewMesh->TriangleCount(), 45u);
    EXPECT_EQ(vertices[0].position, Vec3(0.f));
    for (size_t k = 1; k < vertices.size(); ++k) {
        const Vec3 p = vertices[k].position - Vec3(0.f, 0.f, eye->maskCutawayDst);
        const float angle = std::atan2(p.x, p.z) * math::Rad2Deg;
        EXPECT_NEAR(angle, -45.f + 2.f * static_cast<float>(k - 1), 1e-3f) << "ray " << k - 1;
        EXPECT_NEAR(std::hypot(p.x, p.z), 5.f, 1e-4f);
    }
}

TEST_F(FieldOfViewTest, ConeMeshStopsAtObstaclesAndRefinesTheirEdges) {
    LoadEye(R"({ "name": "Wall", "layer": "Obstacle", "position": [0, 1, 2.5],
                 "components": [ { "type": "BoxCollider", "size": [1, 2, 0.2] } ] })",
            R"(, "drawFieldGraphic": true, "meshResolution": 0.5, "edgeResolveIterations": 6,
                 "edgeDstThreshold": 0.5)");
    Step();
    const auto& vertices = eye->viewMesh->Vertices();
    // Two edges, each adding the points found on both sides of it.
    EXPECT_EQ(vertices.size(), 47u + 4u);
    int onWall = 0;
    for (size_t k = 1; k < vertices.size(); ++k) {
        const Vec3 p = vertices[k].position - Vec3(0.f, 0.f, eye->maskCutawayDst);
        if (std::hypot(p.x, p.z) < 4.9f) {
            ++onWall;
            // On the wall's face (its corners are rounded by the physics margin of a few cm).
            EXPECT_NEAR(p.z, 2.4f, 0.01f);
            EXPECT_LE(std::fabs(p.x), 0.52f);
        } else {
            EXPECT_NEAR(std::hypot(p.x, p.z), 5.f, 1e-3f);
        }
    }
    // The rays at -11, -9, ..., 11 degrees land on the wall, plus the refined point on the
    // wall's side of each edge.
    EXPECT_EQ(onWall, 12 + 2);
}

}  // namespace
}  // namespace holdout::testing
