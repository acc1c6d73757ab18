// A fight played through the scripted pointer on a save at level 4: zombies rise from the
// spawner's ring, patrol, notice the player walking out of the shelter, chase it on the mesh and
// hit it; the shotgun fires on its timer and a zombie dies after its drawn number of pellets,
// paying the player. Left unarmed among them the player dies, drops half of its wood, is carried
// back to the shelter where it started, gets up, and no zombie can hurt it there.
#include <string>
#include <vector>

#include "combat/FightWorld.h"
#include "combat/Gun.h"
#include "combat/PlayerGunSelector.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "player/PlayerHPHandler.h"
#include "zombies/AttackablesSpawner.h"
#include "zombies/ZombieState_Idle.h"

namespace holdout::testing {
namespace {

class FightTest : public FightWorld {};

TEST_F(FightTest, ZombiesComeTheGunKillsThemThePlayerDiesAndIsSafeInTheShelter) {
    LoadFight(PlayerJson() + R"(,
        { "name": "ShelterFloor", "layer": "ShelterFloor", "position": [0, -0.05, 0],
          "components": [ { "type": "BoxCollider", "size": [5, 0.1, 5] } ] },
        { "template": "zombies/ZombieSpawner", "name": "Spawner", "position": [0, 0, 16],
          "overrides": { "AttackablesSpawner": { "maxCountRange": [4, 5], "maxRadious": 6, "safeZoneRadious": 2 } } })",
              [](Game& game) { game.Store().SetInt("LN", 4); });
    auto* spawner = Get<AttackablesSpawner>("Spawner");
    auto* health = Player()->GetComponent<PlayerHPHandler>();
    ASSERT_TRUE(spawner && health);
    EXPECT_EQ(spawner->maxCount, 4);
    Give("Wood", 25);

    // They rise out of the ground 1.5 s in, then some start to patrol.
    ASSERT_TRUE(RunUntil([&] { return ZombieCount() == 4; }, 2.f));
    Step();  // their first frame: they start to rise
    // Held by handle: the dead ones go while the test still looks at the others.
    std::vector<Ref<Zombie>> zombies;
    for (Zombie* z : Active<Zombie>()) zombies.emplace_back(z);
    for (Zombie* z : Active<Zombie>()) {
        EXPECT_TRUE(z->MyAnimator()->IsInState(0, "Standing Up"));
        EXPECT_FALSE(z->hPHandler->IsDamagable());
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const Ref<Zombie>& z : zombies)
                if (z && z->Idle()->isPatroling && z->IsMoving()) return true;
            return false;
        },
        12.f));

    // The player walks out of the shelter toward them: they notice it and chase it on the mesh,
    // and the gun opens fire at the first one it sees.
    std::vector<float> hitsOnPlayer;
    health->DamageEvent().Add(
        Delegate<void(float, IInventory*)>([&](float d, IInventory*) { hitsOnPlayer.push_back(d); }));
    std::vector<int> pelletsTaken(zombies.size(), 0);
    for (size_t i = 0; i < zombies.size(); ++i)
        zombies[i]->hPHandler->DamageEvent().Add(
            Delegate<void(float, IInventory*)>([&, i](float, IInventory*) { ++pelletsTaken[i]; }));
    WalkTo(Vec3(0, 0, 8), 0.5f, 6.f);
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const Ref<Zombie>& z : zombies)
                if (z && z->CurrentState() == z->chaseState.Get()) return true;
            return false;
        },
        5.f));
    ASSERT_TRUE(RunUntil([&] { return Player()->CurrentGun.Get() != nullptr; }, 3.f));
    EXPECT_EQ(Player()->CurrentGun->Id(), "Shotgun");

    // A zombie dies after as many pellets as its drawn hit points take (10 each); the player is
    // paid a zombie meat and two cash for it.
    int dead = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (size_t i = 0; i < zombies.size(); ++i)
                if (zombies[i] && !zombies[i]->IsAlive) dead = int(i);
            return dead >= 0;
        },
        20.f));
    EXPECT_EQ(pelletsTaken[size_t(dead)], int(zombies[size_t(dead)]->hPHandler->MaxHP() / 10.f));
    ASSERT_TRUE(RunUntil([&] { return Carried("ZombieMeat") >= 1; }, 1.f));
    EXPECT_GE(Carried("Cash"), 2);

    // Unarmed and standing among them, the player is hit until it falls.
    auto* selector = Player()->GetComponent<PlayerGunSelector>();
    selector->defaultGun.clear();
    selector->SelectGun();
    if (Gun* held = Player()->CurrentGun.Get()) held->node().SetActive(false);
    ASSERT_TRUE(RunUntil([&] { return !health->IsDamagable(); }, 60.f));
    Step();  // the death state takes over in the next frame
    EXPECT_FALSE(hitsOnPlayer.empty());
    EXPECT_TRUE(Player()->MyAnimator()->IsInState(0, "Falling Forward Death"));
    // Half the wood is gone (12 of 25) and 11 pickups of one lie around.
    EXPECT_EQ(Carried("Wood"), 13);
    int woodPickups = 0;
    for (auto* p : Active<ResourcePickup_TriggerAbsorb>())
        if (p->InventoryItem() == Item("Wood")) ++woodPickups;
    EXPECT_EQ(woodPickups, 11);

    // Carried back to where it started, in the shelter; it gets up at full health.
    RunFor(3.2f);
    EXPECT_LT(glm::length(Position()), 0.5f);
    ASSERT_TRUE(RunUntil([&] { return Player()->MyAnimator()->IsInState(0, "Getting Up"); }, 2.f));
    ASSERT_TRUE(RunUntil([&] { return Player()->CurrentState() == Player()->idleState.Get(); }, 6.f));
    EXPECT_EQ(health->CurrentHP(), 100.f);

    // In the shelter no zombie takes it as a target, so none can hurt it.
    EXPECT_FALSE(health->IsAttackable());
    const size_t hitsBefore = hitsOnPlayer.size();
    RunFor(8.f);
    EXPECT_EQ(hitsOnPlayer.size(), hitsBefore);
    for (Zombie* z : Active<Zombie>()) EXPECT_FALSE(z->Target);
    EXPECT_EQ(health->CurrentHP(), 100.f);
}

}  // namespace
}  // namespace holdout::testing
