// The machine gun on the map, played through the scripted pointer: it is placed at the level-up
// to its level; the player, shotgun in hand against a zombie in view, walks onto it and holds the
// machine gun at once, which fires from its three barrels in turn. The gun stays the player's in
// the next game, and no second one is placed. In the shipped world it lies on the Far bank, whose
// ground reaches the navigation mesh only after the level-up its opening brings.
#include <string>
#include <vector>

#include "combat/FightWorld.h"
#include "combat/Gun.h"
#include "combat/PlayerGunSelector.h"
#include "combat/SpecialItems_MachineGun.h"
#include "core/AfterLevelUpActionEvent.h"
#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "core/SpawnMachineGunCondition.h"
#include "platform/scene/Node.h"
#include "support/GameWorld.h"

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

class FarBankGunTest : public GameWorld {
protected:
    /// Level 5: the Woodlot, the Quarry and the bridge done; the Far bank paid but for the
    /// planks the player carries.
    static void Preset(Game&) {
        if (Prefs::HasKey("PlayerInventory")) return;
        const std::pair<const char*, int> paid[] = {
            {"PAWoodlotWood", 40},  {"PAWoodlotWoodPlank", 10},  {"PAQuarryWoodPlank", 30},
            {"PAQuarryStone", 20},  {"PABridgeB1WoodPlank", 40}, {"PAFarBankWoodPlank", 55},
            {"PAFarBankStone", 30}, {"ShelterDemandLevel", 2},   {"LN", 5}};
        for (const auto& [key, amount] : paid) Prefs::SetInt(key, amount);
        for (const char* key : {"Woodlot", "Quarry", "HasBridgeBuiltBridgeB1", "BridgeB1"})
            Prefs::SetBool(key, true);
        Prefs::SetBool("Factory_WoodToPlank_Worker1", true);
        Prefs::SetBool("Tutorial", false);
        Prefs::SetString("PlayerInventory", R"({"WoodPlank":5})");
        Prefs::SetInt("PlayerResourceCount", 5);
    }
    SpecialItems_MachineGun* LyingGun() const {
        std::vector<SpecialItems_MachineGun*> all;
        for (const auto& root : ActiveScene().Roots()) root->GetComponentsInChildren(all);
        for (auto* item : all)
            if (item->GetNode()->ActiveInHierarchy()) return item;
        return nullptr;
    }
};

TEST_F(FarBankGunTest, OpeningTheFarBankPutsTheGunOnItsGroundAndThePlayerKeepsItAfterARestart) {
    Start("Camp", Preset);
    ASSERT_EQ(LevelNumber::Value(), 5);
    ASSERT_TRUE(SpawnMachineGunCondition::Value());
    int afterLevelUps = 0;
    AfterLevelUpActionEvent::Register([&] { ++afterLevelUps; });
    const Vec3 pad = Find("FarBank/UnlockArea")->Position();
    Place(pad + Vec3(0.f, 0.f, -3.f));
    ASSERT_TRUE(WalkTo(pad, 0.3f));
    ASSERT_TRUE(RunUntil([] { return LevelNumber::Value() == 6; }, 10.f)) << "the last planks open it";

    EXPECT_EQ(LyingGun(), nullptr) << "its ground is not on the mesh yet";

    // The rebuild after the level-up brings the Far bank's ground, and the gun with it.
    ASSERT_TRUE(RunUntil([&] { return LyingGun() != nullptr; }, 5.f));
    const Vec3 gun = LyingGun()->GetNode()->Position();
    const Vec3 manager = Find("FarBank/SpecialItems")->Position();
    EXPECT_NEAR(gun.z, manager.z, 0.3f);
    EXPECT_LE(std::abs(gun.x - manager.x), 3.3f);

    // Once the opening's show (and the camera's look at the new ground) is over: over the bridge,
    // past factory 2, onto it.
    ASSERT_TRUE(RunUntil([&] { return afterLevelUps > 0; }, 10.f));
    RunFor(2.f);
    ASSERT_TRUE(RunUntil([&] { return Player()->InputConnected(); }, 20.f))
        << "the camera gives the joystick back";
    for (const Vec3& p : {Vec3(-4.f, 0.f, pad.z), Vec3(-4.f, 0.f, 51.f), Vec3(1.f, 0.f, 60.f)})
        ASSERT_TRUE(WalkTo(p, 0.5f)) << Position().x << "," << Position().z;
    ASSERT_TRUE(WalkTo(gun, 0.2f, 8.f)) << Position().x << "," << Position().z;
    ASSERT_TRUE(RunUntil([&] { return LyingGun() == nullptr; }, 1.f)) << "taken";
    EXPECT_FALSE(SpawnMachineGunCondition::Value());
    EXPECT_TRUE(Player()->GetComponent<PlayerGunSelector>()->HasMachineGun());

    // The next game starts armed with it, and none lies on the Far bank.
    Restart(Preset);
    EXPECT_TRUE(Player()->GetComponent<PlayerGunSelector>()->HasMachineGun());
    EXPECT_FALSE(SpawnMachineGunCondition::Value());
    RunFor(3.f);
    EXPECT_EQ(LyingGun(), nullptr);
}

}  // namespace
}  // namespace holdout::testing
