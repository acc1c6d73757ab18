// The machine gun on the map, played through the scripted pointer: it is placed at the level-up
// to its level; the player, shotgun in hand against a zombie in view, walks onto it and holds the
// machine gun at once, which fires from its three barrels in turn. The gun stays the player's in
// the next game, and no second one is placed.
#include <string>
#include <vector>

#include "combat/FightWorld.h"
#include "combat/Gun.h"
#include "combat/PlayerGunSelector.h"
#include "combat/SpecialItems_MachineGun.h"
#include "core/LevelNumber.h"
#include "core/SpawnMachineGunCondition.h"
#include "platform/scene/Node.h"

namespace holdout::testing {
namespace {

class MachineGunTest : public FightWorld {
protected:
    void LoadAtLevel3() {
        LoadFight(PlayerJson() + R"(,
            { "name": "SpecialItems", "position": [0, 0, 5],
              "components": [ { "type": "SpecialItemsManager", "spawnArea": 1, "spawnRange": 0,
                  "specialItems": [ { "template": {"template": "combat/MachineGunItem"}, "level": 4 } ] } ] },
            )" +
                      ZombieJson("Zombie", "[0, 0, 11]", "\"scanRadious\": 0", "",
                                 R"("maxHP": 100000, "DeathShotChances": [100])"),
                  [](Game& game) { game.Store().SetInt("LN", 3); });
    }
    SpecialItems_MachineGun* LyingGun() const {
        for (auto* item : Active<SpecialItems_MachineGun>())
            if (item->GetNode()->ActiveInHierarchy()) return item;
        return nullptr;
    }
};

TEST_F(MachineGunTest, CollectedAtItsLevelItArmsThePlayerForGood) {
    LoadAtLevel3();
    ASSERT_TRUE(SpawnMachineGunCondition::Value());
    EXPECT_EQ(LyingGun(), nullptr);

    // The level-up to 4 places it on the mesh by its manager.
    LevelNumber::SetValue(4);
    Step();
    SpecialItems_MachineGun* item = LyingGun();
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->GetNode()->Position().z, 5.f, 0.3f);

    // Walking toward it brings the zombie into view: the shotgun comes out first.
    ASSERT_TRUE(WalkTo(Vec3(0, 0, 3), 0.2f, 6.f));
    ASSERT_TRUE(RunUntil([&] { return Player()->CurrentGun.Get() != nullptr; }, 1.f));
    EXPECT_EQ(Player()->CurrentGun->Id(), "Shotgun");
    ASSERT_NE(LyingGun(), nullptr);

    // Onto the crate: it is taken, and the gun in hand changes at once.
    WalkTo(Vec3(0, 0, 5), 0.2f, 3.f);
    EXPECT_EQ(LyingGun(), nullptr);
    EXPECT_FALSE(SpawnMachineGunCondition::Value());
    ASSERT_TRUE(Player()->CurrentGun);
    EXPECT_EQ(Player()->CurrentGun->Id(), "MachineGun");

    // Its three barrels take turns, one shot every 0.1 s: each shot is seen as it leaves.
    Gun* gun = Player()->CurrentGun.Get();
    std::vector<int> barrels;
    gun->AfterShootEvent.Add(Delegate<void()>([&] {
        for (Projectile* p : Flying()) {
            if (p->currentTime != 0.f) continue;
            for (size_t m = 0; m < gun->muzzles.size(); ++m)
                if (glm::length(p->firePos - gun->muzzles[m]->Position()) < 1e-3f) barrels.push_back(int(m));
        }
    }));
    RunFor(1.f);
    ASSERT_GE(barrels.size(), 8u);
    EXPECT_LE(barrels.size(), 11u);
    for (size_t i = 1; i < barrels.size(); ++i) EXPECT_EQ(barrels[i], (barrels[i - 1] + 1) % 3);

    // The next game: the player starts with the machine gun, and the level-up places none.
    Restart([](Game& game) { game.Store().SetInt("LN", 3); });
    auto* selector = Player()->GetComponent<PlayerGunSelector>();
    ASSERT_TRUE(selector->HasMachineGun());
    ASSERT_EQ(selector->defaultGun.size(), 1u);
    EXPECT_EQ(selector->defaultGun[0].Prototype()->Id(), "MachineGun");
    LevelNumber::SetValue(4);
    Step();
    EXPECT_EQ(LyingGun(), nullptr);
    ASSERT_TRUE(WalkTo(Vec3(0, 0, 3), 0.2f, 6.f));
    ASSERT_TRUE(RunUntil([&] { return Player()->CurrentGun.Get() != nullptr; }, 1.f));
    EXPECT_EQ(Player()->CurrentGun->Id(), "MachineGun");
}

}  // namespace
}  // namespace holdout::testing
