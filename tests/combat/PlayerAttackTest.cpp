// The player's attacking state: a zombie in view makes the player take the shotgun, aim with
// "Gunplay" and fire on the gun's timer; the zombie dies after its drawn number of pellets and its
// reward flies to the player.
#include <string>

#include "combat/FightWorld.h"
#include "combat/Gun.h"
#include "platform/anim/Animator.h"
#include "player/PlayerState_Attack.h"

namespace holdout::testing {
namespace {

class PlayerAttackTest : public FightWorld {};

TEST_F(PlayerAttackTest, AZombieInViewIsShotDeadAndItsRewardIsCreditedToThePlayer) {
    // Two pellets (20 HP) kill it; it does not look for the player, so it stands still.
    LoadFight(PlayerJson() + ", " +
              ZombieJson("Zombie", "[0, 0, 6]", R"("scanRadious": 0)", "",
                         R"("maxHP": 20, "DeathShotChances": [100])"));
    Zombie* zombie = ZombieAt("Zombie");
    ASSERT_NE(zombie, nullptr);
    auto* attack = Player()->GetComponent<PlayerState_Attack>();
    ASSERT_TRUE(RunUntil([&] { return Player()->CurrentState() == attack; }, 1.f));
    Gun* gun = Player()->CurrentGun.Get();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->Id(), "Shotgun");
    EXPECT_EQ(gun->target.Get(), zombie->GetNode());
    EXPECT_TRUE(Player()->MyAnimator()->IsInState(0, "Gunplay"));
    // The character turns to face it.
    RunFor(0.5f);
    EXPECT_GT(Find("Player/Body")->Forward().z, 0.9f);

    // The first volley (two pellets, at 0.2 s) kills it; the killer gets one meat and two cash.
    ASSERT_TRUE(RunUntil([&] { return !zombie->IsAlive; }, 2.f));
    EXPECT_EQ(Carried("ZombieMeat"), 1);
    EXPECT_EQ(Carried("Cash"), 2);
    EXPECT_EQ(PlayerResourceCount::Value(), 1) << "the meat is carried; money does not count";
    // With nothing left to shoot the gun goes back to its pool.
    ASSERT_TRUE(RunUntil([&] { return Player()->CurrentState() != attack; }, 1.f));
    EXPECT_EQ(Player()->CurrentGun.Get(), nullptr);
    EXPECT_TRUE(gun->IsInPool());
    // The body goes once its death clip has played.
    ASSERT_TRUE(RunUntil([&] { return ZombieAt("Zombie") == nullptr; }, 4.f));
}

}  // namespace
}  // namespace holdout::testing
