// The visitor protocol of the stations, on factory 1's fill station: admission and departure,
// the activation wait and the repeat steps, the ring, and the purchase ending with the last visitor.
#include <gtest/gtest.h>

#include "economy/EconomyWorld.h"
#include "economy/FactoryFillStation.h"
#include "economy/FactoryFillStationActivator.h"
#include "economy/StationVisual_Standard.h"
#include "inventory/PlayerInventory.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"

using namespace holdout;
using holdout::testing::EconomyWorld;

namespace {

class Stations : public EconomyWorld {
protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        GiveFactoryItsWorker();
        Start();
        Give("Wood", 10);
        Place(kAway);
        station = Get<FactoryFillStation>("Factory1/FillStation");
        activator = Get<FactoryFillStationActivator>("Factory1/FillStation");
        ASSERT_NE(station, nullptr);
        ASSERT_NE(activator, nullptr);
        station->OnEnterStation.Add([this](float) { ++enters; });
        station->OnExitStation.Add([this] { ++exits; });
    }
    /// Moves the player and lets a physics step report what it touched.
    void MoveTo(const Vec3& p) {
        Place(p);
        Step(2);
    }
    float Ring() const { return Get<Image>("Factory1/FillStation/Visual/Ring/Fill")->fillAmount; }

    FactoryFillStation* station = nullptr;
    FactoryFillStationActivator* activator = nullptr;
    int enters = 0;
    int exits = 0;
};

}  // namespace

TEST_F(Stations, TheFirstStepComesAfterTheActivationTimeAndThenOneEveryRepeat) {
    // Activation 1 s, repeat 0.25 s: steps at 1.25, 1.5, 1.75, 2.0 s after stepping in.
    struct Case {
        float stay;
        int steps;
    };
    for (const Case c : {Case{0.9f, 0}, Case{1.15f, 0}, Case{1.4f, 1}, Case{1.6f, 2}, Case{2.1f, 4}}) {
        const int before = Carried("Wood");
        Place(kFillSpot);
        RunFor(c.stay);
        Place(kAway);
        RunFor(0.5f);
        EXPECT_EQ(before - Carried("Wood"), c.steps) << "stay " << c.stay;
        EXPECT_TRUE(activator->stationRoutines.empty());
        Give("Wood", before - Carried("Wood"));
    }
    EXPECT_EQ(enters, 5);
    EXPECT_EQ(exits, 5);
}

TEST_F(Stations, TheRingFillsOverTheActivationTimeAndDrainsInHalfASecondWhenTheVisitorLeavesEarly) {
    EXPECT_FLOAT_EQ(Ring(), 0.f);
    Place(kFillSpot);
    RunFor(0.5f);
    EXPECT_NEAR(Ring(), 0.5f, 0.06f);
    RunFor(0.4f);
    const float atLeaving = Ring();
    EXPECT_NEAR(atLeaving, 0.9f, 0.06f);
    Place(kAway);
    RunFor(0.25f);
    // Only the drain writes the ring now: it falls from where it was, never back up to full.
    EXPECT_NEAR(Ring(), atLeaving * 0.5f, 0.08f);
    RunFor(0.35f);
    EXPECT_FLOAT_EQ(Ring(), 0.f);
    EXPECT_EQ(Carried("Wood"), 10);
}

TEST_F(Stations, AVisitorWithTwoCollidersIsAdmittedOnceAndTheFirstColliderToLeaveEndsTheVisit) {
    // A second collider on the player's body, behind the capsule.
    Node* pack = Node::Create("Pack", Player()->GetNode());
    pack->SetLocalPosition({0.f, 1.f, -1.2f});
    pack->AddComponent<SphereCollider>()->radius = 0.25f;
    Step();

    // Stepping in forward: the capsule enters, then the pack; one visit, one routine.
    MoveTo(kFillSpot + Vec3(0, 0, -1.4f));
    MoveTo(kFillSpot + Vec3(0, 0, -0.4f));
    MoveTo(kFillSpot + Vec3(0, 0, 0.4f));
    EXPECT_EQ(enters, 1);
    ASSERT_EQ(activator->stationRoutines.size(), 1u);
    EXPECT_EQ(activator->stationRoutines.begin()->second.size(), 1u);

    RunFor(1.3f);
    EXPECT_EQ(Carried("Wood"), 9);
    // Forward again: the capsule leaves while the pack is still inside. The visit ends there.
    MoveTo(kFillSpot + Vec3(0, 0, 1.5f));
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(activator->stationRoutines.empty());
    RunFor(1.f);
    EXPECT_EQ(Carried("Wood"), 9);
    // The pack leaving later is a departure of an untracked visitor: ignored.
    MoveTo(kFillSpot + Vec3(0, 0, 3.f));
    EXPECT_EQ(exits, 1);
}

TEST_F(Stations, ThePurchaseEndsOnlyWhenTheLastOfTwoVisitorsLeaves) {
    // A second visitor: a body carrying an inventory on the player's layer.
    Node* helper = Node::Create("Helper");
    helper->SetLayer(Player()->GetNode()->Layer());
    helper->SetPosition(kAway + Vec3(3, 0, 0));
    auto* body = helper->AddComponent<Rigidbody>();
    body->isKinematic = true;
    helper->AddComponent<BoxCollider>()->center = {0.f, 0.5f, 0.f};
    auto* helperInventory = helper->AddComponent<WorkerInventory>();
    helperInventory->Add("Wood", 10);
    Step();

    Place(kFillSpot);
    helper->SetPosition(kFillSpot + Vec3(0.5f, 0, 0));
    RunFor(1.6f);
    Factory_WoodToPlank* factory = Factory();
    const int steps = factory->tradeCount;
    EXPECT_GE(steps, 3);
    EXPECT_EQ(Carried("Wood") + helperInventory->GetItemAmount("Wood"), 20 - steps);

    Place(kAway);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(factory->tradeCount, steps) << "one visitor is still there";
    helper->SetPosition(kAway + Vec3(3, 0, 0));
    Step(2);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(factory->tradeCount, 0);
}
