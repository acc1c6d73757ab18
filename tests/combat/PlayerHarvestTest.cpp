// The player harvesting through the real input path, physics and animation: walking to a tree,
// swinging the axe, the swing's phase across walking and standing, and one swing hitting every
// target in range.
#include <algorithm>
#include <string>
#include <vector>

#include "combat/CombatWorld.h"
#include "combat/Damagable_NormalTree.h"
#include "combat/Tool.h"
#include "combat/ToolSelector.h"
#include "core/PlayerResourceCount.h"
#include "pickups/ResourcePickup_AutoAbsorb.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "player/PlayerState_Damage.h"

namespace holdout::testing {
namespace {

class PlayerHarvestTest : public CombatWorld {
protected:
    void LoadWithTrees(const std::string& trees, const std::string& playerAt = "[0, 0, 0]") {
        Load(PlayerJson(playerAt) + "," + trees);
        ASSERT_NE(Player(), nullptr);
        harvest = Player()->GetComponent<PlayerState_Damage>();
        animator = Player()->MyAnimator();
        ASSERT_TRUE(harvest && animator);
    }
    static std::string TreeAt(const std::string& name, const std::string& position) {
        return R"({ "template": "world/Tree", "name": ")" + name + R"(", "position": )" + position + "}";
    }
    bool Harvesting() const { return Player()->CurrentState() == harvest; }
    int Wood() const { return Inventory()->GetItemAmount("Wood"); }
    int PickupsInFlight() const {
        int n = 0;
        for (const auto& root : GetEngine().Scenes().ActiveScene().Roots()) {
            std::vector<ResourcePickup_AutoAbsorb*> found;
            root->GetComponentsInChildren(found);
            n += static_cast<int>(found.size());
        }
        return n;
    }

    PlayerState_Damage* harvest = nullptr;
    Animator* animator = nullptr;
};

TEST_F(PlayerHarvestTest, ThePlayerWalksToATreeFellsItWithTheAxeAndHarvestsItAgainOnceItRevives) {
    LoadWithTrees(TreeAt("Tree", "[0, 0, 4]"));
    auto* tree = Get<Damagable_NormalTree>("Tree");
    std::vector<int> woodAtHit;
    int pickupsSeen = 0;
    // Subscribed after the rewarder, so each entry is the carried wood once the hit was paid.
    tree->DamageEvent().Add(Delegate<void(float, IInventory*)>([&](float, IInventory*) {
        woodAtHit.push_back(Wood());
        pickupsSeen = std::max(pickupsSeen, PickupsInFlight());
    }));

    WalkTo(Find("Tree")->Position(), 1.f, 5.f);
    ASSERT_TRUE(RunUntil([&] { return Harvesting(); }, 1.f));
    Tool* axe = Player()->CurrentTool.Get();
    ASSERT_NE(axe, nullptr);
    EXPECT_EQ(axe->Id(), "Axe");

    // Six swings of 5 fell the 30 HP tree; each pays one log, credited as the swing lands.
    ASSERT_TRUE(RunUntil([&] { return !tree->IsDamagable(); }, 8.f));
    EXPECT_EQ(woodAtHit, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_GT(pickupsSeen, 0);
    EXPECT_TRUE(Find("Tree/Graphic/Stump")->ActiveSelf());
    EXPECT_FALSE(Get<Collider>("Tree")->Enabled());

    // The felled tree left the targets in range: the player puts the axe away and stands idle.
    RunFor(0.1f);
    EXPECT_TRUE(Player()->DamagablesInRange.empty());
    EXPECT_EQ(Player()->CurrentState(), Player()->idleState.Get());
    EXPECT_EQ(Player()->CurrentTool.Get(), nullptr);
    EXPECT_TRUE(axe->IsInPool());
    // The pickups have all flown into the player by now.
    RunFor(3.f);
    EXPECT_EQ(PickupsInFlight(), 0);
    EXPECT_EQ(Wood(), 6);
    // The carried count (the capacity display's number) follows.
    EXPECT_EQ(PlayerResourceCount::Value(), 6);

    // Twelve seconds after the felling the tree stands again; the player still sees it and
    // harvests on, the seventh log coming with the next hit.
    RunFor(12.f - 3.1f - 0.3f);
    EXPECT_FALSE(tree->IsDamagable());
    ASSERT_TRUE(RunUntil([&] { return tree->IsDamagable(); }, 0.6f));
    ASSERT_TRUE(RunUntil([&] { return Harvesting(); }, 0.5f));
    ASSERT_TRUE(RunUntil([&] { return woodAtHit.size() == 7; }, 1.f));
    EXPECT_EQ(Wood(), 7);
}

TEST_F(PlayerHarvestTest, OneSwingHitsEveryTargetInRange) {
    LoadWithTrees(TreeAt("Left", "[-0.9, 0, 1.4]") + "," + TreeAt("Right", "[0.9, 0, 1.4]"));
    auto* left = Get<Damagable_NormalTree>("Left");
    auto* right = Get<Damagable_NormalTree>("Right");
    ASSERT_TRUE(RunUntil([&] { return Player()->DamagablesInRange.size() == 2; }, 1.f));
    ASSERT_TRUE(RunUntil([&] { return left->CurrentHP() < 30.f; }, 1.f));
    EXPECT_EQ(left->CurrentHP(), 25.f);
    EXPECT_EQ(right->CurrentHP(), 25.f);
    EXPECT_EQ(Wood(), 2);
}

// A player standing within reach of a tree chops it whatever way it faces: backed against it,
// beside it, a step away behind. Each tree stands alone, the player facing +z next to it.
TEST_F(PlayerHarvestTest, APlayerBackedAgainstATreeOrBesideItStartsChoppingWithinASwing) {
    struct Case {
        const char* where;
        Vec3 treeFromPlayer;
    };
    const Case cases[] = {{"backed against it", {0.f, 0.f, -0.7f}},
                          {"a step away behind", {0.f, 0.f, -1.8f}},
                          {"on the left", {-0.8f, 0.f, 0.f}},
                          {"on the right", {0.9f, 0.f, 0.f}},
                          {"behind on the right", {0.8f, 0.f, -0.8f}}};
    std::string trees;
    for (size_t i = 0; i < std::size(cases); ++i)
        trees += std::string(i ? "," : "") +
                 TreeAt("Tree" + std::to_string(i), "[" + std::to_string(12 * (i + 1)) + ", 0, 0]");
    LoadWithTrees(trees);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "Tree" + std::to_string(i);
        auto* tree = Get<Damagable_NormalTree>(name);
        ASSERT_NE(tree, nullptr);
        Place(Find(name)->Position() - cases[i].treeFromPlayer);
        // One scan to see it and one swing to land.
        EXPECT_TRUE(RunUntil([&] { return tree->CurrentHP() < 30.f; }, 1.5f)) << cases[i].where;
    }
}

// A target destroyed (not felled) while the player swings at it and its tool selector lists it:
// the next swings reach only the other one, and both lists drop it. Under ASan a call into the
// destroyed target would show.
TEST_F(PlayerHarvestTest, ATargetDestroyedWhileInRangeAndListedIsDroppedAndNeverHitAgain) {
    LoadWithTrees(TreeAt("Left", "[-0.9, 0, 1.4]") + "," + TreeAt("Right", "[0.9, 0, 1.4]"));
    auto* left = Get<Damagable_NormalTree>("Left");
    ToolSelector* selector = harvest->toolSelector.Get();
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Player()->DamagablesInRange.size() == 2; }, 1.f));
    ASSERT_TRUE(RunUntil([&] { return left->CurrentHP() < 30.f; }, 1.f));
    EXPECT_EQ(selector->damagables.size(), 2u);
    Destroy(Find("Right"));
    Step(1);
    const float hp = left->CurrentHP();
    ASSERT_TRUE(RunUntil([&] { return left->CurrentHP() < hp; }, 2.f)) << "the player swings on";
    EXPECT_EQ(Player()->DamagablesInRange.size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return selector->damagables.size() == 1; }, 1.f));
    EXPECT_TRUE(Harvesting());
    EXPECT_NE(Player()->CurrentTool.Get(), nullptr);
}

TEST_F(PlayerHarvestTest, TheSwingKeepsItsPhaseWhenThePlayerStartsOrStopsWalking) {
    LoadWithTrees(TreeAt("Tree", "[0, 0, 1.5]"));
    // Handlers on either side of the harvesting state's own: the phase just before and just after.
    float entered = -1.f, before = -1.f, after = -1.f;
    bool moving = false;
    Player()->StateChangedEvent.Add(Delegate<void()>([&] {
        if (Harvesting()) entered = animator->GetCurrentStateNormalizedTime(0);
    }));
    Player()->MoveStateChangeEvent.Add(Delegate<void(bool)>(
        [&](bool isMoving) { before = animator->GetCurrentStateNormalizedTime(isMoving ? 0 : 1); }));
    ASSERT_TRUE(RunUntil([&] { return Harvesting(); }, 1.f));
    Player()->MoveStateChangeEvent.Add(Delegate<void(bool)>([&](bool isMoving) {
        moving = isMoving;
        after = animator->GetCurrentStateNormalizedTime(isMoving ? 1 : 0);
    }));

    // Standing: the first swing starts at 0.37 of "CH@Cut" on the base layer.
    EXPECT_FLOAT_EQ(entered, 0.37f);
    EXPECT_TRUE(animator->IsInState(0, "CH@Cut"));
    EXPECT_EQ(animator->GetLayerWeight(1), 0.f);
    RunFor(0.3f);

    // Walking (into the tree, so it stays in range): the swing moves to the upper layer at the
    // phase it had, while the legs play "Move".
    Pointer().Press(kMiddle);
    Pointer().MoveTo(kMiddle + Vec2(0.f, 200.f));
    ASSERT_TRUE(RunUntil([&] { return moving; }, 0.5f));
    EXPECT_TRUE(animator->IsInState(1, "CH@Cut"));
    EXPECT_TRUE(animator->IsInState(0, "Move"));
    EXPECT_EQ(animator->GetLayerWeight(1), 1.f);
    EXPECT_GT(before, 0.37f);
    EXPECT_FLOAT_EQ(after, before);
    RunFor(0.5f);

    // Standing again: back on the base layer at the upper layer's phase.
    Pointer().Release();
    ASSERT_TRUE(RunUntil([&] { return !moving; }, 1.f));
    EXPECT_TRUE(animator->IsInState(0, "CH@Cut"));
    EXPECT_EQ(animator->GetLayerWeight(1), 0.f);
    EXPECT_FLOAT_EQ(after, before);
    EXPECT_TRUE(Harvesting());
}

}  // namespace
}  // namespace holdout::testing
