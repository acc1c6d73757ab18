// The inventory bar and the capacity counter following the player's inventory and carried count.
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerMaxCapacity.h"
#include "economy/EconomyWorld.h"
#include "feedback/SplashObject2D.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Text.h"
#include "ui/CapacityDisplayer.h"
#include "ui/InventoryUIDisplayer.h"
#include "ui/InventoryUIItemDisplayer.h"
#include "ui/UIDisplayerBouncer.h"

using namespace holdout;
using holdout::testing::EconomyWorld;

namespace {

// Changes the player's inventory, carried count and capacity, and checks what the bar and the
// capacity counter show in response. SetUp starts the world and keeps pointers to both displays;
// the helpers then read the bar's entries, count the icons in flight and wait for a bounce.
// Numbers are checked right after a change, while flights and bounces need frames to run. The last
// test drives the shared bouncer directly, without the inventory.
class ValueDisplays : public EconomyWorld {
protected:
    // The displays exist only once the world has started, so the lookups come last. A fatal
    // failure in SetUp keeps the test body from running, which lets the tests use both pointers
    // unchecked.
    void SetUp() override {
        EconomyWorld::SetUp();
        Start();
        bar = InventoryUIDisplayer::Instance.Get();
        ASSERT_NE(bar, nullptr);
        capacity = Get<CapacityDisplayer>("Hud/CapacityDisplay");
        ASSERT_NE(capacity, nullptr);
    }
    // Null means that the item has no entry on the bar; tests rely on this for items that have
    // left it.
    InventoryUIItemDisplayer* Entry(const std::string& id) const {
        return dynamic_cast<InventoryUIItemDisplayer*>(bar->GetUIItem(id));
    }
    // Requires an entry: it dereferences the result of Entry without a check.
    std::string EntryText(const std::string& id) const { return Entry(id)->valueText->GetText(); }
    /// Active entries in the order the bar lays them out.
    std::string Shown() const {
        std::string out;
        for (const auto& child : bar->GetNode()->Children())
            if (auto* e = child->GetComponent<InventoryUIItemDisplayer>(); e && child->ActiveSelf())
                out += (out.empty() ? "" : " ") + e->InventoryItem()->ItemName();
        return out;
    }
    // Counts the active splash objects below the handler's node, so one that has been switched off
    // is not counted.
    int FlightsUnderWay() const {
        int n = 0;
        for (const auto& child : SplashHandler::Instance->GetNode()->Children())
            if (child->ActiveSelf() && child->GetComponent<SplashObject2D>()) ++n;
        return n;
    }
    Text* CapacityText() const { return capacity->amountText.Get(); }
    // Looks before it steps, so a bounce already playing returns true without advancing time.
    // Otherwise it steps until one starts or `within` seconds have passed, and a false result has
    // used up that time.
    bool Bounced(InventoryUIItemDisplayer* entry, float within) {
        for (float t = 0; t < within; t += kFrame) {
            if (entry->myAnimation->IsPlaying()) return true;
            Step();
        }
        return false;
    }

    InventoryUIDisplayer* bar = nullptr;
    CapacityDisplayer* capacity = nullptr;
};

}  // namespace

TEST_F(ValueDisplays, TheBarShowsWhatIsCarriedInItsOrderAndAlwaysTheItemsMarkedSo) {
    // Cash has its own counter in the HUD band: the bar's entry for it is that counter.
    EXPECT_EQ(Shown(), "Wood");
    EXPECT_EQ(Entry("Cash")->GetNode(), Find("Hud/CashDisplay"));
    EXPECT_EQ(EntryText("Wood"), "0");
    EXPECT_EQ(Entry("WoodPlank"), nullptr);

    Give("Stone", 2);
    Give("WoodPlank", 3);
    EXPECT_EQ(Shown(), "Wood WoodPlank Stone") << "in the bar's order, not the order they came in";
    EXPECT_EQ(EntryText("WoodPlank"), "3");
    Give("Wood", 4);
    EXPECT_EQ(EntryText("Wood"), "4");

    // Down to 0: planks leave the bar (back to the pool), wood stays and shows 0.
    Inventory()->Remove(Item("WoodPlank"), 3, nullptr);
    Inventory()->Remove(Item("Wood"), 4, nullptr);
    EXPECT_EQ(Entry("WoodPlank"), nullptr);
    EXPECT_EQ(Shown(), "Wood Stone");
    EXPECT_EQ(EntryText("Wood"), "0");
    // Back from 0 the planks take their own place again.
    Give("WoodPlank", 1);
    EXPECT_EQ(Shown(), "Wood WoodPlank Stone");
    Inventory()->Remove(Item("Stone"), 2, nullptr);
    // Removing more than is held changes nothing on screen either.
    Inventory()->Remove(Item("Wood"), 1, nullptr);
    EXPECT_EQ(EntryText("Wood"), "0");
}

TEST_F(ValueDisplays, ACountThatGrowsFliesTheIconInFromWhereTheItemsCameAndBouncesTheEntryOnLanding) {
    Step(2);
    Node* tree = Node::Create("Tree");
    tree->SetPosition({3, 0, 4});
    Inventory()->Add(Item("Wood"), 2, tree);
    // The number changes at once; the icon is still on its way.
    EXPECT_EQ(EntryText("Wood"), "2");
    // One change sends one icon, though two units were added.
    EXPECT_EQ(FlightsUnderWay(), 1);
    // The bounce belongs to the landing, so it must not start together with the number.
    EXPECT_FALSE(Entry("Wood")->myAnimation->IsPlaying());
    EXPECT_TRUE(Bounced(Entry("Wood"), 1.f));
    RunFor(0.5f);
    EXPECT_EQ(FlightsUnderWay(), 0);

    // Falling counts fly nothing; neither do rises while the splash is switched off.
    Inventory()->Remove(Item("Wood"), 1, tree);
    EXPECT_EQ(FlightsUnderWay(), 0);
    bar->SetShouldSendSplash(false);
    Inventory()->Add(Item("Wood"), 5, tree);
    // 2 - 1 + 5 = 6: switching the splash off stops the flight but not the count.
    EXPECT_EQ(EntryText("Wood"), "6");
    EXPECT_EQ(FlightsUnderWay(), 0);
    // No flight means no landing, and so no bounce.
    EXPECT_FALSE(Bounced(Entry("Wood"), 0.5f));
}

TEST_F(ValueDisplays, TheCapacityCounterShowsCountOverCapacityAndARedMaxedWhileFull) {
    Animation* pulse = capacity->myAnimation.Get();
    EXPECT_EQ(CapacityText()->GetText(), "0 / 30");
    Give("Wood", 12);
    EXPECT_EQ(CapacityText()->GetText(), "12 / 30");

    // 12 + 18 = 30 reaches the capacity exactly, which already counts as full.
    Give("Wood", 18);
    EXPECT_EQ(CapacityText()->GetText(), "MAXED");
    EXPECT_EQ(CapacityText()->color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(pulse->IsPlaying("Capacity_Bounce"));

    // Sets the count directly; the inventory still holds 30 wood, so the counter follows this
    // value and not the inventory.
    PlayerResourceCount::SetValue(29);
    EXPECT_EQ(CapacityText()->GetText(), "29 / 30");
    EXPECT_EQ(CapacityText()->color, capacity->initialTextColor);
    EXPECT_FALSE(pulse->IsPlaying("Capacity_Bounce"));

    // A raised capacity rewrites the numbers but leaves the colour until the count changes.
    PlayerResourceCount::SetValue(30);
    PlayerMaxCapacity::SetValue(40);
    // 30 of 40 is no longer full, but the colour is worked out only when the count changes.
    EXPECT_EQ(CapacityText()->GetText(), "30 / 40");
    EXPECT_EQ(CapacityText()->color, glm::vec4(1, 0, 0, 1));
    // 31 is below 40, so this change of count brings the first colour back.
    PlayerResourceCount::SetValue(31);
    EXPECT_EQ(CapacityText()->color, capacity->initialTextColor);
}

TEST_F(ValueDisplays, TwoBounceRequestsInQuickSuccessionGiveOneBounceThatTheSecondTargetTakesOver) {
    UIDisplayerBouncer* bouncer = capacity->uIDisplayerBouncer.Get();
    // Lets anything still playing from the start of the world run out before the bouncer is used.
    RunFor(0.5f);
    Node* a = Node::Create("A");
    Node* b = Node::Create("B");
    int ends = 0;
    bouncer->OnBounceEnds.Add([&] { ++ends; });
    bouncer->PlayBounceAnima(a);
    Step(3);
    // Taken in mid-bounce, above the resting scale of 1, to compare with after the handover.
    const Vec3 left = a->LocalScale();
    EXPECT_GT(left.x, 1.f);
    bouncer->PlayBounceAnima(b);
    Step();
    EXPECT_EQ(a->LocalScale(), left) << "the first target stays where the bounce left it";
    EXPECT_GT(b->LocalScale().x, 1.f);
    RunFor(0.4f);
    // The second request joined the running bounce, so there is a single end to announce, and it
    // leaves the second target at scale 1.
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(b->LocalScale().x, 1.f);
}
