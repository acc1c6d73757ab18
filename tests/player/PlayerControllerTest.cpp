// The player's controller beyond walking: the targets in range that the work states read, the
// hooks other systems call, and what it leaves behind on the joystick when its scene ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LevelNumber.h"
#include "core/PlayerSpeed.h"
#include "player/PlayerState.h"
#include "player/PlayerWorld.h"
#include "support/TargetStandIn.h"

using namespace holdout;
using holdout::testing::PlayerWorld;

namespace {

// A target that only records its hits; the real resource nodes and zombies have their own tests.
class FakeTarget final : public holdout::testing::TargetStandIn<IAttackable> {
public:
    explicit FakeTarget(Node* node) : node_(node) {}

    std::vector<float> hits;
    std::vector<IInventory*> hitters;
    /// Reaches zero hit points the way a felled target does.
    void Fell(IInventory* by) { zeroHP_.Invoke(this, by); }

    Node* Transform() const override { return node_; }
    void ApplyDamage(float damageAmount, IInventory* inventory) override {
        hits.push_back(damageAmount);
        hitters.push_back(inventory);
    }

private:
    Node* node_;
};

// Stands in for the work states, which only need to be entered here.
class WorkStateStandIn : public PlayerState {
public:
    int entered = 0;
    void OnEnter() override { ++entered; }
    void OnUpdate() override {}
};

class PlayerTargets : public PlayerWorld {
protected:
    Node* TargetNode(const std::string& name) { return GetEngine().Scenes().ActiveScene().CreateNode(name); }
};

}  // namespace

TEST_F(PlayerTargets, EverySwingReachesEachResourceInRangeUntilItIsFelledOrLeaves) {
    PlayerController* player = Player();
    FakeTarget treeA(TargetNode("TreeA")), treeB(TargetNode("TreeB")), treeC(TargetNode("TreeC"));
    std::vector<size_t> sizes;
    player->DamagablesChangedEvent.Add(
        [&](const std::vector<Ref<IDamagable>>& list) { sizes.push_back(list.size()); });

    player->OnResourceDamagableDetected(&treeA, true);
    player->OnResourceDamagableDetected(&treeB, true);
    player->OnResourceDamagableDetected(&treeC, true);
    EXPECT_EQ(player->DamagablesInRange, (std::vector<Ref<IDamagable>>{&treeA, &treeB, &treeC}));

    player->DamageEvent.Invoke(3.f, player->Inventory);
    for (FakeTarget* t : {&treeA, &treeB, &treeC}) EXPECT_EQ(t->hits, (std::vector<float>{3.f}));

    // B is felled (by anyone), C walks out of range: both stop taking hits, A keeps its place.
    treeB.Fell(nullptr);
    player->OnResourceDamagableDetected(&treeC, false);
    EXPECT_EQ(player->DamagablesInRange, (std::vector<Ref<IDamagable>>{&treeA}));
    player->DamageEvent.Invoke(2.f, player->Inventory);
    EXPECT_EQ(treeA.hits, (std::vector<float>{3.f, 2.f}));
    EXPECT_EQ(treeB.hits.size(), 1u);
    EXPECT_EQ(treeC.hits.size(), 1u);
    // The one that left is no longer listened to: its felling later changes nothing.
    treeC.Fell(nullptr);
    EXPECT_EQ(player->DamagablesInRange.size(), 1u);
    EXPECT_FALSE(treeC.ZeroHPEvent().HasSubscribers());

    EXPECT_EQ(sizes, (std::vector<size_t>{1, 2, 3, 2, 1}));
}

TEST_F(PlayerTargets, ATargetReportedAgainIsListedAndHitOnce) {
    // Two characters sharing a tree: the other one letting it go reports it to us again.
    PlayerController* player = Player();
    FakeTarget tree(TargetNode("Tree")), zombie(TargetNode("Zombie"));
    player->OnResourceDamagableDetected(&tree, true);
    player->OnResourceDamagableDetected(&tree, true);
    player->OnAttackableDetected(&zombie, true);
    player->OnAttackableDetected(&zombie, true);
    EXPECT_EQ(player->DamagablesInRange.size(), 1u);
    EXPECT_EQ(player->AttackablesInRange.size(), 1u);
    player->DamageEvent.Invoke(3.f, player->Inventory);
    EXPECT_EQ(tree.hits, (std::vector<float>{3.f}));
    player->OnResourceDamagableDetected(&tree, false);
    EXPECT_TRUE(player->DamagablesInRange.empty());
    EXPECT_FALSE(tree.ZeroHPEvent().HasSubscribers());
}

TEST_F(PlayerTargets, AttackablesAreListedButNeverHitBySwings) {
    PlayerController* player = Player();
    FakeTarget zombieA(TargetNode("ZombieA")), zombieB(TargetNode("ZombieB"));
    std::vector<size_t> sizes;
    player->AttackablesChangedEvent.Add(
        [&](const std::vector<Ref<IAttackable>>& list) { sizes.push_back(list.size()); });

    player->OnAttackableDetected(&zombieA, true);
    player->OnAttackableDetected(&zombieB, true);
    player->DamageEvent.Invoke(5.f, player->Inventory);
    EXPECT_TRUE(zombieA.hits.empty());
    zombieA.Fell(nullptr);
    EXPECT_EQ(player->AttackablesInRange, (std::vector<Ref<IAttackable>>{&zombieB}));
    player->OnAttackableDetected(&zombieB, false);
    EXPECT_TRUE(player->AttackablesInRange.empty());
    EXPECT_FALSE(zombieB.ZeroHPEvent().HasSubscribers());
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 2, 1, 0}));
}

TEST_F(PlayerTargets, StandingStillTheControllerTurnsToAttackFirstThenToHarvest) {
    PlayerController* player = Player();
    Node* node = player->GetNode();
    auto* attack = node->AddComponent<WorkStateStandIn>();
    auto* harvest = node->AddComponent<WorkStateStandIn>();
    player->attackState = Ref<PlayerState>(attack);
    player->damageState = Ref<PlayerState>(harvest);
    FakeTarget tree(TargetNode("Tree")), zombie(TargetNode("Zombie"));

    player->OnResourceDamagableDetected(&tree, true);
    player->OnAttackableDetected(&zombie, true);
    Step();
    EXPECT_EQ(attack->entered, 1);
    EXPECT_EQ(harvest->entered, 0);

    player->OnAttackableDetected(&zombie, false);
    player->ChangeState(player->idleState.Get());
    Step();
    EXPECT_EQ(harvest->entered, 1);
}

TEST_F(PlayerWorld, ALevelUpPutsThePlayerBackOnTheFloorHeight) {
    // The platforms' floor is the ground: a level-up leaves a player standing on it where it stood
    // (it used to put it 1.88 m up, hanging in the air until it walked), and sets one above it down.
    EXPECT_FLOAT_EQ(Player()->levelFloorHeight, 0.f);
    Place({3, 0, -3});
    LevelNumber::SetValue(LevelNumber::Value() + 1);
    EXPECT_FLOAT_EQ(Position().y, 0.f);
    EXPECT_FLOAT_EQ(Position().x, 3.f);
    EXPECT_FLOAT_EQ(Position().z, -3.f);
    Place({3, 1.2f, -3});
    LevelNumber::SetValue(LevelNumber::Value() + 1);
    EXPECT_FLOAT_EQ(Position().y, 0.f);
}

TEST_F(PlayerWorld, ANewPlayerSpeedAppliesAtOnceWhileTouchingAndToTheNextRampOtherwise) {
    Place({0, 0, -8});
    Touch({0, 300});
    RunFor(0.5f);
    PlayerSpeed::SetValue(8.f);
    EXPECT_EQ(Speed()->CurrentSpeed(), 8.f);
    EXPECT_EQ(Player()->LinearSpeed(), 8.f);

    Release();
    RunFor(0.5f);
    ASSERT_FALSE(Player()->IsMoving());
    PlayerSpeed::SetValue(4.f);
    EXPECT_EQ(Speed()->CurrentSpeed(), 0.f);
    Touch({0, 300});
    RunFor(0.5f);
    EXPECT_EQ(Speed()->CurrentSpeed(), 4.f);
}

// The joystick survives scene loads: the next scene's player must find it and subscribe once.
TEST_F(PlayerWorld, ReloadingTheSceneLeavesOneSubscriptionPerListenerOnTheJoystick) {
    InputManager* joystick = Joystick();
    const size_t touches = joystick->OnTouchEvent.Count();
    const size_t drags = joystick->OnDragEvent.Count();
    ASSERT_EQ(drags, 1u);
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("TestWorld"));
    Step();
    EXPECT_EQ(Joystick(), joystick);
    EXPECT_EQ(joystick->OnTouchEvent.Count(), touches);
    EXPECT_EQ(joystick->OnDragEvent.Count(), drags);

    Place({0, 0, -8});
    Touch({0, 300});
    RunFor(0.5f);
    EXPECT_GT(Position().z, -7.f);
}
