// Pickups: scattering onto the ground, auto absorption of rewards credited at spawn, trigger
// absorption into the touching collector (at once or in flight), the full-collector rule, the
// collectable threshold, timeouts and the guards against double collection.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "feedback/SplashObject3D.h"
#include "inventory/InventoryItemProvider.h"
#include "pickups/NotifOverHead.h"
#include "pickups/PickupGraphics.h"
#include "pickups/PickupWorld.h"
#include "pickups/ResourcePickup_AutoAbsorb.h"
#include "pickups/ResourcePickup_TriggerAbsorb.h"

namespace holdout::testing {
namespace {

// The frame length of these tests. Frame counts below rest on it: 0.35 s is 21 frames and 0.5 s is
// 30.
constexpr float kFine = 1.f / 60.f;

// Leaves height out, because a landing point may be snapped down to the ground while its distance
// from the start is measured across it.
float Horizontal(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class PickupTest : public PickupWorld {
protected:
    // Rounds to the nearest whole frame. Plain truncation could lose a frame to float error, for
    // example 35 instead of 36 for 0.6 s.
    void RunFor(float seconds) { Step(static_cast<int>(seconds / kFine + 0.5f), kFine); }
    /// A ground pickup of `value` wood hopping out from `start`.
    ResourcePickup_TriggerAbsorb* Drop(const glm::vec3& start, int value = 1, float radius = 1.f) {
        // The value is set before the hop begins. The radius is how far from the start the pickup
        // lands, so 0 makes it come down where it was dropped.
        auto* p = ResourcePickup_TriggerAbsorb::Create(Item("items/Wood")->TriggerPickupTemplate(), nullptr,
                                                       false, radius);
        EXPECT_NE(p, nullptr);
        p->SetValue(value);
        p->SendPickSplash(start);
        return p;
    }
    /// Puts the collector's origin at `p` and lets physics report the touch.
    void MoveCollector(const glm::vec3& p) {
        Collector()->SetPosition(p);
        Step(2, kFine);
    }
    int Wood() const { return Bag()->GetItemAmount("Wood"); }
};

TEST_F(PickupTest, TheItemTypesAndTheirPickupsAreAuthoredForEveryItem) {
    LoadWorld();
    struct Row {
        const char* key;
        const char* id;
        bool alwaysShown;
        const char* graphic;
    };
    // The graphic's key does not follow from the item's: wood shows a log and cash a bill. A
    // mismatch in any column is reported under the row's key by the trace.
    const Row rows[] = {{"items/Wood", "Wood", true, "items/Log"},
                        {"items/WoodPlank", "WoodPlank", false, "items/Plank"},
                        {"items/Stone", "Stone", false, "items/Stone"},
                        {"items/ZombieMeat", "ZombieMeat", false, "items/Meat"},
                        {"items/Cash", "Cash", true, "items/Bill"}};
    auto* provider = Assets().Get<InventoryItemProvider>("items/InventoryItemProvider");
    ASSERT_NE(provider, nullptr);
    // Counts the provider's whole list, of which the table covers five. Adding an item to the
    // provider means raising this number.
    EXPECT_EQ(provider->scriptableItems.size(), 7u);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        ScriptableInventoryItem* item = Item(r.key);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(provider->GetItem(r.id), item);
        EXPECT_EQ(item->DefaultValue(), 0);
        EXPECT_EQ(item->AlwaysDisplayUI(), r.alwaysShown);
        EXPECT_NE(item->Icon(), nullptr);
        ASSERT_NE(item->PickupTemplate().Prototype(), nullptr);
        ASSERT_NE(item->TriggerPickupTemplate().Prototype(), nullptr);
        // Goes from the item to its pickup and back. A pickup template copied from another item
        // and still pointing to that one would fail here.
        EXPECT_EQ(item->PickupTemplate().Prototype()->InventoryItem(), item);
        EXPECT_EQ(item->TriggerPickupTemplate().Prototype()->InventoryItem(), item);
        EXPECT_EQ(PickupGraphics::TemplateFor(item).Get(), Assets().GetTemplate(r.graphic));
    }
    EXPECT_EQ(Assets().Get<InventoryItem_NormalTree>("items/NormalTree")->ResourceInReturn(),
              Item("items/Wood"));
    EXPECT_EQ(Assets().Get<InventoryItem_Rock>("items/Rock")->ResourceInReturn(), Item("items/Stone"));
}

TEST_F(PickupTest, RewardsAreCreditedOnceAtSpawnAndTheirPickupsFlyIntoTheCollector) {
    LoadWorld();
    const glm::vec3 tree(2, 0.5f, 2);
    std::vector<ResourcePickup_AutoAbsorb*> pickups;
    for (int i = 0; i < 5; ++i) {
        auto* p = ResourcePickup_AutoAbsorb::Create(Item("items/Wood")->PickupTemplate(), Bag(), true, 1.5f);
        ASSERT_NE(p, nullptr);
        // The wood is credited here, before the pickup has moved, so the bag holds 5 before a
        // single frame runs. The flight is only for show and must add nothing on arrival, which
        // the second count of 5 checks.
        p->AddToInventory(Bag(), nullptr);
        p->SendPickSplash(tree);
        pickups.push_back(p);
    }
    EXPECT_EQ(Wood(), 5);
    // Longer than the longest hop of 0.5 s, so every pickup has landed, yet short enough that none
    // has reached the collector.
    RunFor(0.55f);
    for (auto* p : pickups) {
        EXPECT_TRUE(p->GetNode()->ActiveInHierarchy());
        EXPECT_NEAR(Horizontal(p->splashPos, tree), 1.5f, 0.05f);
    }
    // The collector walks on while they fly: they follow it all the same.
    for (int i = 0; i < 60; ++i) {
        Collector()->Translate({0.05f, 0, 0});
        Step(1, kFine);
    }
    for (auto* p : pickups) {
        EXPECT_FALSE(p->GetNode()->ActiveSelf());
        EXPECT_TRUE(p->IsInPool());
    }
    EXPECT_EQ(Wood(), 5);
    EXPECT_TRUE(Handler()->splashPool.empty());
}

TEST_F(PickupTest, TheLandingPointLiesAtTheRadiusAndSnapsOntoTheMeshWithinOneUnit) {
    LoadWorld();
    // (start height, landing height): the mesh lies at 0, so only a start within 1 unit snaps.
    const std::tuple<float, float> cases[] = {{0.5f, 0.f}, {2.5f, 2.5f}};
    for (auto [startY, landingY] : cases) {
        SCOPED_TRACE(startY);
        const glm::vec3 start(3, startY, -2);
        auto* p = ResourcePickup_AutoAbsorb::Create(Item("items/Stone")->PickupTemplate(), Bag(), true, 2.f);
        p->SendPickSplash(start);
        RunFor(0.55f);
        // The start at 0.5 drops to the mesh at 0, while the start at 2.5 is too high to snap and
        // keeps its own height.
        EXPECT_NEAR(p->splashPos.y, landingY, 0.25f);
        EXPECT_NEAR(Horizontal(p->splashPos, start), 2.f, 0.05f);
    }
}

TEST_F(PickupTest, ATouchedGroundPickupFliesInAndAddsItsItemsOnArrivalFromTheCollector) {
    LoadWorld(0.25f);
    std::vector<std::tuple<int, int, Node*>> changes;
    Bag()->ItemValueChangedEvent.Add(
        [&](const std::string&, int from, int to, Node* origin) { changes.emplace_back(from, to, origin); });
    auto* p = Drop({0, 0.5f, 0}, 3);
    RunFor(0.6f);
    ASSERT_TRUE(p->IsCollectable());
    // The two frames this takes are far shorter than the 0.25 s flight, so the checks below see
    // the pickup under way: counted as coming, not yet in the bag.
    MoveCollector(p->splashPos);
    EXPECT_TRUE(p->IsBeingAbsorbed());
    EXPECT_FALSE(p->IsCollectable());
    EXPECT_EQ(Manager()->resourceInProgressCount, 1);
    EXPECT_EQ(Wood(), 0);
    RunFor(0.3f);
    EXPECT_EQ(Wood(), 3);
    EXPECT_EQ(Manager()->resourceInProgressCount, 0);
    EXPECT_TRUE(Manager()->absorbingPickups.empty());
    EXPECT_FALSE(p->GetNode()->ActiveSelf());
    // One change from 0 to 3, not three changes of one, and its origin is the collector's node.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_tuple(0, 3, Collector()));
}

TEST_F(PickupTest, APickupPutAwayMidFlightStopsCountingAsComingAndCanBeTakenAgainLater) {
    LoadWorld(0.25f);
    auto* p = Drop({0, 0.5f, 0}, 2);
    RunFor(0.6f);
    MoveCollector(p->splashPos);
    ASSERT_EQ(Manager()->resourceInProgressCount, 1);
    // Back to its pool before it arrives: the bag must not read one fuller than it is.
    p->GetNode()->SetActive(false);
    EXPECT_EQ(Manager()->resourceInProgressCount, 0);
    EXPECT_TRUE(Manager()->absorbingPickups.empty());
    // Outlasts the 0.25 s flight, so an arrival that had not been cancelled would show up as 2
    // wood.
    RunFor(0.3f);
    EXPECT_EQ(Wood(), 0);
    EXPECT_EQ(Manager()->resourceInProgressCount, 0);
    // The same pooled pickup, dropped again, is taken on a touch (a stale handle would read it as
    // coming already). Others the pool hands out first are put back.
    MoveCollector({-6, 0, 0});
    ResourcePickup_TriggerAbsorb* again = nullptr;
    // The limit ends the search if the pool never hands the first pickup back, and the assertion
    // after it then reports that. The frame run in each round also ages the pickups already put
    // away.
    for (int i = 0; i < 64 && again != p; ++i) {
        again = Drop({0, 0.5f, 0}, 2);
        if (again != p) again->GetNode()->SetActive(false);
        Step(1, kFine);
    }
    ASSERT_EQ(again, p);
    RunFor(0.6f);
    MoveCollector(again->splashPos);
    EXPECT_TRUE(again->IsBeingAbsorbed());
    RunFor(0.3f);
    EXPECT_EQ(Wood(), 2);
    EXPECT_EQ(Manager()->resourceInProgressCount, 0);
    EXPECT_TRUE(Manager()->absorbingPickups.empty());
}

TEST_F(PickupTest, AnAbsorbFlightWhoseCollectorIsGoneLeavesThePickupWhereItIsAndNotAtTheOrigin) {
    LoadWorld(0.25f);
    auto* p = Drop({3, 0.5f, 3});
    RunFor(0.6f);
    const glm::vec3 before = p->GetNode()->Position();
    // The pickup must lie well away from the origin, or staying put and jumping to the origin
    // would look the same.
    ASSERT_GT(glm::length(before), 1.f);
    Node* collector = Node::Create("GoneCollector");
    collector->SetPosition({5, 0, 5});
    Destroy(collector);
    p->SendAbsorbSplash(collector, 0.3f, {});
    // Half of the 0.3 s flight, when a pickup drawn towards any target would already have moved
    // clearly.
    RunFor(0.15f);
    EXPECT_LT(glm::length(p->GetNode()->Position() - before), 0.01f);
}

TEST_F(PickupTest, WithoutAnAbsorbFlightATouchedPickupIsTakenAtOnceWithOnePulse) {
    LoadWorld(0.f);
    int pulses = 0;
    PickupManager::HeavyClickHaptic = [&] { ++pulses; };
    auto* p = Drop({0, 0.5f, 0});
    RunFor(0.6f);
    // Taken after the hop has ended, so an equal size later shows that the touch itself added no
    // carrier.
    const size_t carriersBefore = Handler()->splashPool.size();
    MoveCollector(p->splashPos);
    EXPECT_EQ(Wood(), 1);
    EXPECT_EQ(pulses, 1);
    EXPECT_EQ(Handler()->splashPool.size(), carriersBefore);
    EXPECT_FALSE(p->GetNode()->ActiveSelf());
    // The handler is static and refers to a local of this test, so it must be cleared before the
    // test returns. An ASSERT placed between setting and clearing it would skip this line on
    // failure.
    PickupManager::HeavyClickHaptic = {};
}

TEST_F(PickupTest, AFullCollectorIgnoresTouchesAndTakesThePickupOnlyOnANewTouch) {
    LoadWorld(0.25f);
    PlayerMaxCapacity::SetValue(10);
    PlayerResourceCount::SetValue(9);
    // A radius of 0 keeps the two pickups exactly 0.6 apart, so the collector can be placed to
    // touch one or both.
    auto* first = Drop({0, 0.5f, 0}, 1, 0.f);
    auto* second = Drop({0.6f, 0.5f, 0}, 1, 0.f);
    RunFor(0.6f);
    MoveCollector({-0.6f, 0, 0});  // touches the first only
    ASSERT_TRUE(first->IsBeingAbsorbed());
    // Nine carried and one in flight fill the ten places: the second is ignored.
    MoveCollector({0.3f, 0, 0});
    EXPECT_FALSE(second->IsBeingAbsorbed());
    RunFor(0.3f);
    EXPECT_EQ(Wood(), 1);
    EXPECT_EQ(Manager()->resourceInProgressCount, 0);
    // Room again, but the second never left the volume.
    RunFor(0.2f);
    EXPECT_FALSE(second->IsBeingAbsorbed());
    // Leaving first is what makes the next contact a new touch. Freed room alone does not bring
    // back a touch that was ignored.
    MoveCollector({-6, 0, 0});
    MoveCollector({0.6f, 0, 0});
    EXPECT_TRUE(second->IsBeingAbsorbed());
}

TEST_F(PickupTest, AGroundPickupIsCollectableOnlyPastItsThresholdAndFliesFromWhereItBecameSo) {
    LoadWorld(0.25f);
    const glm::vec3 start(0, 0.5f, 0);
    // The collector stands there before the drop, so no fresh touch happens when the pickup passes
    // its threshold. It must be taken all the same, unlike one that was refused because the
    // collector was full.
    MoveCollector({0, 0, 0});  // the collector's volume covers the whole hop
    auto* p = Drop(start, 1, 0.5f);
    int frames = 0;
    while (frames < 60 && !p->IsBeingAbsorbed()) {
        Step(1, kFine);
        ++frames;
    }
    // The hop takes 0.35 to 0.5 s (21 to 30 frames); 60 % of it is at least 12 frames.
    EXPECT_GE(frames, 12);
    EXPECT_LT(frames, 30);
    ASSERT_TRUE(p->IsBeingAbsorbed());
    // Taken mid-hop: the absorb flight starts short of the landing point.
    EXPECT_LT(Horizontal(p->splashPos, start), 0.5f - 0.01f);
    EXPECT_GT(Horizontal(p->splashPos, start), 0.5f * 0.5f);
    RunFor(0.4f);
    EXPECT_EQ(Wood(), 1);
}

TEST_F(PickupTest, OnlyAPickupWithATimeoutFadesOut) {
    // Both pickups carry a timeout of 1 s and differ only in the flag, so the one that stays
    // proves the flag decides and not the number.
    Load(WorldNodes(0.25f) + R"(,
        { "template": "pickups/WoodTrigger", "name": "Fading", "position": [5, 0, 5],
          "overrides": { "ResourcePickup_TriggerAbsorb": { "timeout": 1, "hasTimeout": true } } },
        { "template": "pickups/WoodTrigger", "name": "Lasting", "position": [-5, 0, 5],
          "overrides": { "ResourcePickup_TriggerAbsorb": { "timeout": 1, "hasTimeout": false } } })");
    RunFor(0.9f);
    EXPECT_TRUE(Root("Fading")->ActiveSelf());
    // Brings the time to 1.5 s, which leaves half a second after the timeout for the fade to
    // finish.
    RunFor(0.6f);
    EXPECT_FALSE(Root("Fading")->ActiveSelf());
    RunFor(3.f);
    EXPECT_TRUE(Root("Lasting")->ActiveSelf());
}

TEST_F(PickupTest, CollectionHappensOnceAndAddsNothingWithoutAnInventoryOrValue) {
    LoadWorld();
    // (has an inventory, value, wood after two collections)
    const std::tuple<bool, int, int> cases[] = {{true, 2, 2}, {false, 2, 0}, {true, 0, 0}, {true, -1, 0}};
    for (auto [withInventory, value, expected] : cases) {
        SCOPED_TRACE(value);
        // Empties the bag between cases, so each expected count stands alone.
        Bag()->Remove("Wood", Wood());
        auto* p = Drop({1, 0.5f, 1}, value);
        p->OnPickedUp(withInventory ? Bag() : nullptr, Collector(), true);
        // The repeat must add nothing: the first case expects 2, not 4. Without an inventory, or
        // with a value of 0 or -1, nothing is added, but the pickup is put away all the same.
        p->OnPickedUp(withInventory ? Bag() : nullptr, Collector(), true);
        EXPECT_EQ(Wood(), expected);
        EXPECT_FALSE(p->GetNode()->ActiveSelf());
        Step(1, kFine);
    }
}

TEST_F(PickupTest, DisablingTheCollectorMidFlightTakesItAllNowAndNothingArrivesLater) {
    LoadWorld(0.5f);
    auto* p = Drop({0, 0.5f, 0}, 2);
    RunFor(0.6f);
    MoveCollector(p->splashPos);
    ASSERT_EQ(Manager()->resourceInProgressCount, 1);
    // The flight is 0.5 s long and has barely begun. Disabling credits its 2 wood at once and
    // clears the list of coming pickups.
    Manager()->SetEnabled(false);
    EXPECT_EQ(Wood(), 2);
    EXPECT_EQ(Manager()->resourceInProgressCount, 0);
    EXPECT_TRUE(Manager()->absorbingPickups.empty());
    // Twice the flight time. A flight still running would arrive in it and credit the wood a
    // second time, making 4.
    RunFor(1.f);
    EXPECT_EQ(Wood(), 2);
    EXPECT_TRUE(Handler()->splashPool.empty());
    Manager()->SetEnabled(true);
}

TEST_F(PickupTest, ALabelShowsItsMarkAndCountAndPutsItselfAway) {
    LoadWorld();
    auto* label =
        NotifOverHead::Create(TemplateRef<NotifOverHead>(Assets().GetTemplate("pickups/NotifOverHead")));
    ASSERT_NE(label, nullptr);
    label->SetData({1, 2, 3}, 3, Item("items/Wood")->Icon(), "+");
    EXPECT_EQ(label->countTxt->text, "+3");
    EXPECT_EQ(label->icon->sprite, Item("items/Wood")->Icon());
    EXPECT_EQ(label->GetNode()->Position(), glm::vec3(1, 2, 3));
    // Nothing here puts the label away; it ends its own showing within this second and returns to
    // the pool.
    RunFor(1.f);
    EXPECT_FALSE(label->GetNode()->ActiveSelf());
    EXPECT_TRUE(label->IsInPool());
}

TEST_F(PickupTest, AnItemsGraphicComesFromItsPoolWithItsModelBackInPlace) {
    LoadWorld();
    PickupGraphics* g = PickupGraphics::CreateFor(Item("items/Wood"));
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->Graphic(), nullptr);
    const glm::vec3 home = g->Graphic()->LocalPosition();
    EXPECT_FALSE(g->Outline()->IsOn());
    // Three things are disturbed before the graphic goes back: its highlight, its model's place
    // and its disable flag. The flag is restored as soon as the node is disabled, while the other
    // two are checked once the graphic is handed out again.
    g->SetHighlight(true);
    g->Graphic()->SetLocalPosition({5, 5, 5});
    g->SetDisableOnParentDisable(false);
    g->GetNode()->SetActive(false);
    EXPECT_TRUE(g->DisableOnParentDisable());
    Step(1, kFine);
    // The pool hands out its oldest object first; take until this one comes back.
    PickupGraphics* again = nullptr;
    // The graphics taken on the way are not put back, so each call reaches further into the pool.
    for (int i = 0; i < 16 && again != g; ++i) again = PickupGraphics::CreateFor(Item("items/Wood"));
    ASSERT_EQ(again, g);
    EXPECT_EQ(g->Graphic()->LocalPosition(), home);
    EXPECT_FALSE(g->Outline()->IsOn());
}

}  // namespace
}  // namespace holdout::testing
