// The player's health and death on the real engine: healing after a pause and its interruption,
// the items dropped at death, being carried back and getting up, the shelter floor, and the
// health bars with their damage labels.
#include <string>
#include <vector>

#include "combat/FightWorld.h"
#include "combat/HPBarDisplayer.h"
#include "pickups/NotifOverHead.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Time.h"
#include "player/PlayerHPHandler.h"
#include "player/PlayerState_Die.h"

namespace holdout::testing {
namespace {

class PlayerHealthTest : public FightWorld {
protected:
    void LoadPlayer(const std::string& more = "") {
        LoadFight(PlayerJson("[0, 0, 0]") + more);
        ASSERT_NE(Player(), nullptr);
        health = Player()->GetComponent<PlayerHPHandler>();
        ASSERT_NE(health, nullptr);
    }
    std::vector<ResourcePickup_TriggerAbsorb*> Dropped(const std::string& id) const {
        std::vector<ResourcePickup_TriggerAbsorb*> out;
        for (auto* p : Active<ResourcePickup_TriggerAbsorb>())
            if (p->InventoryItem() == Item(id)) out.push_back(p);
        return out;
    }
    PlayerHPHandler* health = nullptr;
};

TEST_F(PlayerHealthTest, AHitDuringHealingStopsItAndHealingRestartsFromThenAfterThePause) {
    LoadPlayer();
    int healed = 0;
    health->AfterHealEvent.Add(Delegate<void()>([&] { ++healed; }));
    health->ApplyDamage(40.f, nullptr);
    EXPECT_EQ(health->CurrentHP(), 60.f);
    // 3 s of pause, then 40 HP at 0.05 s each: full 2 s later.
    RunFor(2.9f);
    EXPECT_EQ(health->CurrentHP(), 60.f);
    RunFor(1.f);
    const float midway = health->CurrentHP();
    EXPECT_GT(midway, 65.f);
    EXPECT_LT(midway, 95.f);
    // A hit now stops the healing where it is; it starts again 3 s later from there.
    health->ApplyDamage(10.f, nullptr);
    EXPECT_FLOAT_EQ(health->CurrentHP(), midway - 10.f);
    RunFor(2.9f);
    EXPECT_FLOAT_EQ(health->CurrentHP(), midway - 10.f);
    ASSERT_TRUE(RunUntil([&] { return healed == 1; }, 3.f));
    EXPECT_EQ(health->CurrentHP(), 100.f);
}

TEST_F(PlayerHealthTest, NothingToHealEndsTheHealingWithoutSayingItIsDone) {
    LoadPlayer();
    int healed = 0;
    health->AfterHealEvent.Add(Delegate<void()>([&] { ++healed; }));
    health->ApplyDamage(0.f, nullptr);
    RunFor(4.f);
    EXPECT_EQ(healed, 0);
}

// Half of each listed item is lost (rounded down); it leaves in 10 pieces when the half is a
// multiple of 10, else 11, each worth a whole share; what does not divide is gone.
TEST_F(PlayerHealthTest, DyingDropsHalfOfTheListedItemsAsPickups) {
    struct Case {
        int carried;
        int removed;
        int pieces;
        int each;
    };
    for (const Case c : {Case{25, 12, 11, 1}, Case{40, 20, 10, 2}, Case{1, 0, 10, 0}}) {
        SCOPED_TRACE(c.carried);
        LoadPlayer();
        // The cases share one save: each starts from an empty bag.
        Inventory()->Remove(Item("Wood"), Carried("Wood"), nullptr);
        Inventory()->Remove(Item("Cash"), Carried("Cash"), nullptr);
        Give("Wood", c.carried);
        Give("Cash", 30);
        health->ApplyDamage(1000.f, nullptr);
        Step();
        EXPECT_EQ(Player()->CurrentState(), Player()->dieState.Get());
        EXPECT_EQ(Carried("Wood"), c.carried - c.removed);
        // Cash is not listed: it stays in full.
        EXPECT_EQ(Carried("Cash"), 30);
        // What was dropped is no longer carried; money never counts toward the capacity.
        EXPECT_EQ(PlayerResourceCount::Value(), c.carried - c.removed);
        const auto dropped = Dropped("Wood");
        ASSERT_EQ(int(dropped.size()), c.pieces);
        for (auto* p : dropped) EXPECT_EQ(p->Value(), c.each);
    }
}

TEST_F(PlayerHealthTest, ADeadPlayerFallsIsCarriedBackToItsStartGetsUpAndPlaysOn) {
    LoadPlayer();
    auto* die = Player()->GetComponent<PlayerState_Die>();
    Place(Vec3(5, 0, 5));
    health->ApplyDamage(1000.f, nullptr);
    Step();
    EXPECT_EQ(Player()->CurrentState(), die);
    EXPECT_TRUE(Player()->MyAnimator()->IsInState(0, "Falling Forward Death"));
    EXPECT_FALSE(Player()->InputConnected());
    EXPECT_FALSE(health->IsAttackable());
    // 3 s later it is back where the level started, lying still, then it gets up.
    RunFor(3.1f);
    EXPECT_LT(glm::length(Position() - Vec3(0, 0, 0)), 0.3f);
    RunFor(1.f);
    EXPECT_TRUE(Player()->MyAnimator()->IsInState(0, "Getting Up"));
    // Revived at 6 s and up at 7.5 s: idle, with the joystick back and full health.
    ASSERT_TRUE(RunUntil([&] { return Player()->CurrentState() == Player()->idleState.Get(); }, 4.f));
    EXPECT_TRUE(Player()->InputConnected());
    EXPECT_EQ(health->CurrentHP(), 100.f);
}

TEST_F(PlayerHealthTest, OnTheShelterFloorThePlayerCannotBeAttackedEvenAtFullHealth) {
    LoadPlayer(R"(, { "name": "ShelterFloor", "layer": "ShelterFloor", "position": [6, -0.05, 0],
                     "components": [ { "type": "BoxCollider", "size": [4, 0.1, 4] } ] })");
    EXPECT_TRUE(health->IsAttackable());
    Place(Vec3(6, 0, 0));
    EXPECT_EQ(health->CurrentHP(), 100.f);
    EXPECT_FALSE(health->IsAttackable());
}

TEST_F(PlayerHealthTest, AZombiesBarShowsTheDamageLabelAndHides2sAfterTheLastHit) {
    LoadPlayer(", " + ZombieJson("Z", "[0, 0, 30]", R"("scanRadious": 0)", "",
                                 R"("maxHP": 100, "DeathShotChances": [100])"));
    Zombie* z = ZombieAt("Z");
    Node* bar = Find("Z/HPBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->ActiveSelf());
    std::vector<std::string> labels;
    z->hPHandler->ApplyBulletDamage(12.7f, nullptr, Vec3(0, 1, 30));
    EXPECT_TRUE(bar->ActiveSelf());
    for (auto* label : Active<NotifOverHead>()) labels.push_back(label->countTxt->text);
    EXPECT_EQ(labels, (std::vector<std::string>{"-12"}));
    RunFor(1.5f);
    z->hPHandler->ApplyBulletDamage(10.f, nullptr, Vec3(0, 1, 30));
    RunFor(1.9f);
    EXPECT_TRUE(bar->ActiveSelf());
    RunFor(0.2f);
    EXPECT_FALSE(bar->ActiveSelf());
}

TEST_F(PlayerHealthTest, ThePlayersBarStaysUpUntilTheHealingHasFinished) {
    LoadPlayer();
    Node* bar = Find("Player/HPBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->ActiveSelf());
    health->ApplyDamage(20.f, nullptr);
    EXPECT_TRUE(bar->ActiveSelf());
    RunFor(3.9f);
    EXPECT_TRUE(bar->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return !bar->ActiveSelf(); }, 1.f));
    EXPECT_EQ(health->CurrentHP(), 100.f);
}

}  // namespace
}  // namespace holdout::testing
