// A fight as the player sees it, drawn offscreen through the real renderer: zombies closing in,
// a health bar up over a hit zombie, and a shot in flight.
#include <gtest/gtest.h>

#include <string>

#include "combat/FightWorld.h"
#include "combat/render/CombatPicture.h"
#include "pickups/NotifOverHead.h"

namespace holdout::testing {
namespace {

class FightPicture : public CombatPicture<FightWorld> {
protected:
    void LoadDrawn(const std::string& nodes) {
        LoadFight(nodes);
        if (!HasFatalFailure()) TakeRenderer();
    }
};

TEST_F(FightPicture, ZombiesAHealthBarWithItsLabelAndAShotInFlight) {
    // They stand where they are, so the shot is over open ground between them and the player.
    const char* kStill = R"("scanRadious": 0)";
    // The machine gun keeps shots in the air and labels over the bar all the time.
    LoadDrawn(R"({ "template": "player/Player", "name": "Player", "position": [0, 0, 0],
                   "overrides": { "PlayerGunSelector": { "defaultGun": [{"template": "tools/MachineGun"}] } } }, )" +
              ZombieJson("Z1", "[0, 0, 7]", kStill, "", R"("maxHP": 200, "DeathShotChances": [100])") + ", " +
              ZombieJson("Z2", "[-3, 0, 8]", kStill, "", R"("maxHP": 200, "DeathShotChances": [100])") +
              ", " +
              ZombieJson("Z3", "[3, 0, 8.5]", kStill, "", R"("maxHP": 200, "DeathShotChances": [100])") + R"(,
        { "name": "Sun", "rotation": [50, -30, 0], "components": [{ "type": "DirectionalLight", "intensity": 1.0 }] },
        { "name": "Lawn", "position": [0, -0.05, 0],
          "components": [{ "type": "MeshRenderer", "mesh": {"shape": "box", "size": [40, 0.1, 40]}, "color": "#c9b58a" }] })");
    if (IsSkipped() || HasFatalFailure()) return;
    // High enough to have the player and the zombies below the on-screen counters.
    Camera::Main()->GetNode()->SetPosition(Position() + Vec3(0.f, 16.f, -4.f));
    // Wait for a moment with a hit zombie's bar up and a shot on its way.
    Zombie* hitOne = nullptr;
    Projectile* shot = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            hitOne = nullptr;
            for (Zombie* z : Active<Zombie>())
                if (z->hPHandler->CurrentHP() < z->hPHandler->MaxHP()) hitOne = z;
            auto flying = Flying();
            shot = flying.empty() ? nullptr : flying.front();
            return hitOne && shot && shot->currentTime > 0.02f && shot->currentTime < shot->time - 0.03f &&
                   !Active<NotifOverHead>().empty();
        },
        6.f));
    Draw("fight.png");
    auto green = [](const glm::vec4& c) { return c.g > c.r * 1.2f && c.g > c.b * 1.4f; };
    auto red = [](const glm::vec4& c) { return c.r > 0.7f && c.g < 0.45f && c.b < 0.4f; };
    auto yellow = [](const glm::vec4& c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.6f; };
    for (Zombie* z : Active<Zombie>())
        EXPECT_TRUE(Near(z->node().Find("Body/Head")->Position(), 3, green)) << z->node().Name();
    EXPECT_TRUE(hitOne->node().Find("HPBar")->ActiveSelf());
    EXPECT_TRUE(Near(hitOne->node().Find("HPBar")->Position(), 3, red));
    EXPECT_TRUE(Near(shot->node().Position(), 3, yellow));
    // The damage label over the bar: the mark "-" and the pellet's 4.
    const auto labels = Active<NotifOverHead>();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front()->countTxt->text, "-4");
}

}  // namespace
}  // namespace holdout::testing
