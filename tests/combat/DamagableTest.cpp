// Resource nodes: hits, rewards and their carried fractions, damage stages, healing, felling and
// revival, and the one-claim-at-a-time rule of the detectors.
#include <string>
#include <vector>

#include "combat/CharacterFOV.h"
#include "combat/CombatWorld.h"
#include "combat/DamagableDetector.h"
#include "combat/Damagable_NormalTree.h"
#include "inventory/PlayerInventory.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Collider.h"

namespace holdout::testing {
namespace {

class DamagableTest : public CombatWorld {
protected:
    /// A tree at the origin with `overrides` on its Damagable_NormalTree, and a worker's bag as
    /// the damager's inventory.
    void LoadTree(const std::string& overrides = "", const std::string& more = "") {
        Load(R"({ "template": "world/Tree", "name": "Tree", "position": [0, 0, 0],
                  "overrides": { "Damagable_NormalTree": { )" +
             overrides + R"( } } },
               { "name": "Bag", "position": [0, 0, -3], "components": [ { "type": "WorkerInventory" } ] })" +
             more);
        tree = Get<Damagable_NormalTree>("Tree");
        bag = Get<WorkerInventory>("Bag");
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(bag, nullptr);
        Step();  // the node's graphic takes its random yaw a frame after the start
    }
    int Wood() const { return bag->Inventory::GetItemAmount("Wood"); }
    bool Shown(const std::string& path) const { return Find("Tree/Graphic/" + path)->ActiveSelf(); }

    Damagable_NormalTree* tree = nullptr;
    WorkerInventory* bag = nullptr;
};

TEST_F(DamagableTest, RewardFractionsAreCarriedFromHitToHitAndDroppedAtFelling) {
    // 0.4 items per hit point.
    LoadTree(R"("maxHP": 10, "totalRewardAmount": 4)");
    std::vector<int> perHit;
    for (int i = 0; i < 5; ++i) {
        const int before = Wood();
        tree->ApplyDamage(1.f, bag);
        perHit.push_back(Wood() - before);
    }
    // The carried fraction goes 0.4, 0.8, 0.2, 0.6, 0.
    EXPECT_EQ(perHit, (std::vector<int>{0, 0, 1, 0, 1}));
    tree->ApplyDamage(1.f, bag);
    EXPECT_NEAR(tree->currentRewardCount, 0.4f, 1e-5f);
    // 4 hit points are left: a hit of 4.5 is paid in full (0.4 + 1.8 = 2.2 items), and the
    // 0.2 still carried is dropped with the felling.
    tree->ApplyDamage(4.5f, bag);
    EXPECT_EQ(Wood(), 4);
    EXPECT_EQ(tree->CurrentHP(), 0.f);
    EXPECT_EQ(tree->currentRewardCount, 0.f);
}

TEST_F(DamagableTest, AHitLargerThanTheHitPointsLeftIsReportedWholeBeforeTheZeroHPEvent) {
    LoadTree(R"("maxHP": 12, "totalRewardAmount": 12)");
    tree->ApplyDamage(7.f, bag);
    std::vector<std::string> log;
    tree->DamageEvent().Add(Delegate<void(float, IInventory*)>([&](float amount, IInventory* by) {
        log.push_back("damage " + std::to_string(int(amount)) + (by == bag ? " bag" : ""));
    }));
    tree->ZeroHPEvent().Add(Delegate<void(IDamagable*, IInventory*)>([&](IDamagable* target, IInventory* by) {
        log.push_back(std::string("zero") + (target == tree && by == bag ? " tree bag" : ""));
    }));
    tree->ApplyDamage(7.f, bag);
    EXPECT_EQ(log, (std::vector<std::string>{"damage 7 bag", "zero tree bag"}));
    EXPECT_EQ(Wood(), 14);
    // Felled: hits are refused and raise nothing.
    tree->ApplyDamage(3.f, bag);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(Wood(), 14);
}

// k whole parts' worth of lost hit points: none shows the healthy mark alone; then all parts,
// hiding one more from the front per further part's worth.
TEST_F(DamagableTest, DamageStagesFollowTheWholePartsOfHitPointsLost) {
    LoadTree(R"("maxHP": 100)");
    struct Row {
        float hp;
        bool healthy;
        std::vector<bool> parts;
    };
    const std::vector<Row> rows = {
        {100, true, {false, false, false, false}}, {80, true, {false, false, false, false}},
        {75, false, {true, true, true, true}},     {50, false, {false, true, true, true}},
        {30, false, {false, true, true, true}},    {25, false, {false, false, true, true}},
        {1, false, {false, false, true, true}},    {0, false, {false, false, false, true}},
    };
    const char* names[] = {"CrownTop", "CrownLow", "TrunkHigh", "TrunkLow"};
    for (const Row& row : rows) {
        tree->currentHP = row.hp;
        tree->CalculatePartsDamage();
        EXPECT_EQ(Shown("Healthy"), row.healthy) << "HP " << row.hp;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Shown(names[i]), row.parts[i]) << "HP " << row.hp << ", part " << i;
    }
}

TEST_F(DamagableTest, ANodeWithoutPartsKeepsItsHealthyLook) {
    LoadTree(R"("maxHP": 20, "parts": [])");
    tree->ApplyDamage(15.f, bag);
    EXPECT_TRUE(Shown("Healthy"));
    tree->ApplyDamage(15.f, bag);
    EXPECT_TRUE(Shown("Healthy"));
    EXPECT_TRUE(Shown("Stump"));
}

TEST_F(DamagableTest, AHealableNodeIsWholeAgainReviveTimePlusThreeSecondsAfterItsLastHit) {
    LoadTree(R"("maxHP": 30, "reviveTime": 10, "isHealable": true)",
             R"(, { "template": "world/Tree", "name": "Stiff", "position": [3, 0, 0],
                   "overrides": { "Damagable_NormalTree": { "maxHP": 30, "reviveTime": 10, "isHealable": false } } })");
    auto* stiff = Get<Damagable_NormalTree>("Stiff");
    for (Damagable* node : {static_cast<Damagable*>(tree), static_cast<Damagable*>(stiff)})
        node->ApplyDamage(10.f, bag);
    RunFor(2.f);
    for (Damagable* node : {static_cast<Damagable*>(tree), static_cast<Damagable*>(stiff)})
        node->ApplyDamage(10.f, bag);
    // Back to full in one step, counted from the last hit.
    RunFor(12.9f);
    EXPECT_EQ(tree->CurrentHP(), 10.f);
    RunFor(0.2f);
    EXPECT_EQ(tree->CurrentHP(), 30.f);
    EXPECT_TRUE(Shown("Healthy"));
    EXPECT_EQ(stiff->CurrentHP(), 10.f);
    RunFor(20.f);
    EXPECT_EQ(stiff->CurrentHP(), 10.f);
}

TEST_F(DamagableTest, AFelledNodeKeepsItsStumpAndRevivesAfterItsReviveTime) {
    LoadTree(R"("maxHP": 10, "reviveTime": 4)");
    auto* collider = Get<Collider>("Tree");
    int revived = 0;
    tree->ReviveEvent().Add(Delegate<void(IDamagable*)>([&](IDamagable*) { ++revived; }));
    tree->ApplyDamage(10.f, bag);
    EXPECT_TRUE(Shown("Stump"));
    EXPECT_TRUE(Shown("TrunkLow"));
    EXPECT_FALSE(Shown("Healthy"));
    EXPECT_FALSE(collider->Enabled());
    EXPECT_FALSE(tree->IsDamagable());

    RunFor(3.9f);
    EXPECT_EQ(revived, 0);
    RunFor(0.2f);
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(tree->CurrentHP(), 10.f);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_TRUE(Shown("Healthy"));
    // The stump stays while the tree grows back; the revive clip's end event takes it away.
    EXPECT_TRUE(Shown("Stump"));
    auto* animation = Get<Animation>("Tree");
    ASSERT_TRUE(RunUntil([&] { return !animation->IsPlaying(); }, 2.f));
    EXPECT_FALSE(Shown("Stump"));
}

TEST_F(DamagableTest, AHitDuringTheRegrowthStillClearsTheStump) {
    LoadTree(R"("maxHP": 10, "reviveTime": 1)");
    tree->ApplyDamage(10.f, bag);
    RunFor(1.1f);
    ASSERT_TRUE(tree->IsDamagable());
    ASSERT_TRUE(Shown("Stump"));
    // The hit's clip cuts the revive clip short, so its end event never comes.
    tree->ApplyDamage(1.f, bag);
    EXPECT_FALSE(Shown("Stump"));
    RunFor(1.f);
    EXPECT_EQ(Find("Tree/Graphic/Healthy")->LocalScale(), Vec3(1.f));
}

TEST_F(DamagableTest, OnlyOneDetectorClaimsATargetAtATime) {
    // Two eyes see the tree; the first to scan claims it.
    auto eye = [](const std::string& name, const std::string& position) {
        return R"(, { "name": ")" + name + R"(", "position": )" + position + R"(, "components": [
                   { "type": "CharacterFOV", "viewRadius": 6, "viewAngle": 120, "targetMask": ["Damagable"] },
                   { "type": "DamagableDetector", "fOV": {"component": ")" +
               name + R"(#CharacterFOV"} } ] })";
    };
    LoadTree(R"("maxHP": 10, "reviveTime": 2)", eye("EyeA", "[0, 1, -3]") + eye("EyeB", "[2, 1, -3]"));
    std::vector<std::string> log;
    for (const char* name : {"EyeA", "EyeB"})
        Get<DamagableDetector>(name)->DamagableChangedEvent.Add(
            Delegate<void(IDamagable*, bool)>([&log, name](IDamagable*, bool added) {
                log.push_back(std::string(name) + (added ? " +" : " -"));
            }));

    RunFor(1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"EyeA +"}));
    EXPECT_TRUE(tree->HasDetected());

    // EyeA looks away: it ends the claim, and EyeB, which still sees the tree, reports it next.
    log.clear();
    Find("EyeA")->SetRotation(math::Euler(0.f, 180.f, 0.f));
    RunFor(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"EyeA -", "EyeB +"}));

    // Zero hit points end the claim without a report (the holders heard the zero-HP event);
    // the revived tree is claimed again at the next scan of an eye that sees it.
    log.clear();
    tree->ApplyDamage(10.f, bag);
    EXPECT_FALSE(tree->HasDetected());
    RunFor(1.9f);
    EXPECT_TRUE(log.empty());
    RunFor(0.4f);
    EXPECT_EQ(log, (std::vector<std::string>{"EyeB +"}));
}

}  // namespace
}  // namespace holdout::testing
