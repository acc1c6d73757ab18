// Tool selection from the reported targets, and the player's hand: a tool with the same Id stays,
// another goes back to its pool.
#include <string>
#include <vector>

#include "combat/CombatWorld.h"
#include "combat/Damagable_NormalTree.h"
#include "combat/Damagable_Rock.h"
#include "combat/PlayerToolSelector.h"
#include "player/PlayerState_Damage.h"

namespace holdout::testing {
namespace {

// Feeds target reports to a tool selector by hand and compares the tool it settles on, and the Ids
// it announces, with the expected ones. LoadTargets has to run first in a test: it builds the
// scene, fills the pointers and subscribes the fixture, after which raised gains an entry for each
// announcement. The last test goes past the selector and hands tool templates straight to the
// player's damage state, then looks at what the hand holds.
class ToolTest : public CombatWorld {
protected:
    // The extra nodes are pasted in as raw text behind the selector's node, so a non-empty
    // argument must begin with a comma.
    void LoadTargets(const std::string& more = "") {
        Load(R"({ "template": "world/Tree", "name": "Tree", "position": [0, 0, 4] },
                { "template": "world/Rock", "name": "Rock", "position": [3, 0, 4] },
                { "name": "Selector", "components": [ { "type": "PlayerToolSelector" } ] })" +
             more);
        tree = Get<Damagable_NormalTree>("Tree");
        rock = Get<Damagable_Rock>("Rock");
        selector = Get<PlayerToolSelector>("Selector");
        // Returns before the subscription below could use a null selector.
        ASSERT_TRUE(tree && rock && selector);
        selector->ToolSelectedEvent().Add(Delegate<void(TemplateRef<Tool>)>(
            [this](TemplateRef<Tool> tool) { raised.push_back(Id(tool)); }));
    }
    // An empty reference has no prototype and becomes "none", so "no tool" can be compared like an
    // Id.
    static std::string Id(const TemplateRef<Tool>& tool) {
        const Tool* prototype = tool.Prototype();
        return prototype ? prototype->Id() : "none";
    }
    std::string Selected() const { return Id(selector->currentToolRefrence()); }

    Damagable_NormalTree* tree = nullptr;
    Damagable_Rock* rock = nullptr;
    PlayerToolSelector* selector = nullptr;
    std::vector<std::string> raised;
};

TEST_F(ToolTest, TheFirstDamageableTargetReportedNamesTheTool) {
    LoadTargets();
    selector->OnDamagableDetection(tree, true);
    selector->OnDamagableDetection(rock, true);
    EXPECT_EQ(Selected(), "Axe");
    // The felled tree leaves the list: the rock's pickaxe takes over.
    tree->ApplyDamage(1000.f, nullptr);
    EXPECT_EQ(Selected(), "PickAxe");
    // The tree's report announces Axe, the rock's report announces Axe again because the tree is
    // still first, and the felling announces PickAxe. An announcement therefore does not imply a
    // change of tool.
    EXPECT_EQ(raised, (std::vector<std::string>{"Axe", "Axe", "PickAxe"}));
    // The last target leaving selects nothing and tells no one.
    raised.clear();
    selector->OnDamagableDetection(rock, false);
    EXPECT_EQ(Selected(), "none");
    EXPECT_TRUE(raised.empty());
}

TEST_F(ToolTest, TargetsThatTakeNoHitSelectNoToolButSaySo) {
    LoadTargets();
    // The rock is used up before it is reported. Its report still announces an empty reference,
    // unlike the departure of the last target, which is silent.
    rock->ApplyDamage(1000.f, nullptr);
    selector->OnDamagableDetection(rock, true);
    EXPECT_EQ(Selected(), "none");
    EXPECT_EQ(raised, (std::vector<std::string>{"none"}));
}

TEST_F(ToolTest, ATargetReportedTwiceIsListedTwiceAndLeavesOnceAtATime) {
    LoadTargets();
    selector->OnDamagableDetection(tree, true);
    selector->OnDamagableDetection(tree, true);
    selector->OnDamagableDetection(tree, false);
    // Two reports less one departure leave one entry. Were duplicates merged, the list would be
    // empty and the tool "none".
    ASSERT_EQ(selector->damagables.size(), 1u);
    EXPECT_EQ(Selected(), "Axe");
}

TEST_F(ToolTest, TheHandKeepsAToolWithTheSameIdAndReturnsAnotherToItsPool) {
    LoadTargets("," + PlayerJson("[0, 0, -6]"));
    auto* state = Player()->GetComponent<PlayerState_Damage>();
    ASSERT_NE(state, nullptr);
    Node* hand = Player()->GetNode()->Find("Body/ArmR/HandR");
    const TemplateRef<Tool> axe(Assets().GetTemplate("tools/Axe"));
    const TemplateRef<Tool> pickAxe(Assets().GetTemplate("tools/PickAxe"));

    // No frame is stepped from here on, so the hand changes through these direct calls alone.
    state->SpawnTool(axe);
    Tool* held = Player()->CurrentTool.Get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetNode()->Parent(), hand);
    EXPECT_EQ(held->GetNode()->LocalScale(), Vec3(1.f));
    state->SpawnTool(axe);
    // Compares the instance, not just the Id: an equal but newly spawned axe would fail.
    EXPECT_EQ(Player()->CurrentTool.Get(), held);

    state->SpawnTool(pickAxe);
    EXPECT_EQ(Player()->CurrentTool->Id(), "PickAxe");
    // The old axe can still be read here because it went back to its pool, switched off, instead
    // of being destroyed.
    EXPECT_FALSE(held->GetNode()->ActiveSelf());
    EXPECT_TRUE(held->IsInPool());

    state->SpawnTool(TemplateRef<Tool>());
    EXPECT_EQ(Player()->CurrentTool.Get(), nullptr);
}

}  // namespace
}  // namespace holdout::testing
