// Harvesting as the player sees it, drawn offscreen through the real renderer: a standing tree
// shows its green crown; once the axe has felled it, only the stump is left where the crown was.
#include <gtest/gtest.h>

#include <string>

#include "combat/CombatWorld.h"
#include "combat/Damagable_NormalTree.h"
#include "combat/render/CombatPicture.h"

namespace holdout::testing {
namespace {

class HarvestPicture : public CombatPicture<CombatWorld> {
protected:
    void LoadDrawn(const std::string& nodes) {
        Load(nodes);
        if (!HasFatalFailure()) TakeRenderer();
    }
    static bool Leafy(const glm::vec4& c) { return c.g > c.r * 1.3f && c.g > c.b * 1.3f; }
};

TEST_F(HarvestPicture, AFelledTreeLeavesOnlyItsStump) {
    LoadDrawn(PlayerJson() + R"(,
        { "template": "world/Tree", "name": "Tree", "position": [0, 0, 1.6] },
        { "template": "world/Rock", "name": "Rock", "position": [2.6, 0, 2.2] },
        { "name": "Sun", "rotation": [50, -30, 0], "components": [{ "type": "DirectionalLight", "intensity": 1.0 }] },
        { "name": "Lawn", "position": [0, -0.05, 0],
          "components": [{ "type": "MeshRenderer", "mesh": {"shape": "box", "size": [30, 0.1, 30]}, "color": "#c9b58a" }] })");
    if (IsSkipped() || HasFatalFailure()) return;
    // The follow camera's pose over the player; the lawn is sandy, so green is leaves.
    Camera::Main()->GetNode()->SetPosition(Position() + Vec3(0.f, 9.f, -7.f));
    auto* tree = Get<Damagable_NormalTree>("Tree");
    ASSERT_TRUE(RunUntil([&] { return tree->CurrentHP() < 30.f; }, 2.f));
    RunFor(0.5f);
    const Vec3 crown = Find("Tree")->Position() + Vec3(0.f, 2.6f, 0.f);
    Draw("harvest-standing.png");
    EXPECT_TRUE(Near(crown, 0, Leafy));

    ASSERT_TRUE(RunUntil([&] { return !tree->IsDamagable(); }, 8.f));
    RunFor(0.5f);
    Draw("harvest-felled.png");
    EXPECT_FALSE(Near(crown, 0, Leafy));
}

}  // namespace
}  // namespace holdout::testing
