// Factory 1 end to end: the joystick walks the player onto the fill station and the product
// station; the worker, the fast start, continuous processing, the piles, the labels and the
// stored keys.
#include <gtest/gtest.h>

#include <vector>

#include "core/FactoryUnlockEvent.h"
#include "economy/EconomyWorld.h"
#include "economy/FactoryFillStation.h"
#include "economy/FactoryProductStation.h"
#include "economy/FactoryProductStationActivator.h"
#include "feedback/SplashObject3D.h"
#include "inventory/StackLayout.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/Time.h"

using namespace holdout;
using holdout::testing::EconomyWorld;

namespace {

class Factories : public EconomyWorld {
protected:
    double Now() const { return Time::GameTimeAsDouble(); }
    StackLayoutHandler* MaterialsGrid() const { return Get<StackLayoutHandler>("Factory1/MaterialsGrid"); }
    StackLayoutHandler* ProductsGrid() const { return Get<StackLayoutHandler>("Factory1/ProductsGrid"); }
    std::string Label(const std::string& name) const {
        return Get<TextLabel3D>("Factory1/Labels/" + name)->Text();
    }
    float Distance(const Vec3& a, const Vec3& b) const { return glm::length(a - b); }
    /// Times at which the player's count of `id` changed, and by how much.
    void Record(const std::string& id, std::vector<std::pair<double, int>>& into) {
        Inventory()->ItemValueChangedEvent.Add(
            [this, id, &into](const std::string& name, int o, int n, Node*) {
                if (name == id) into.emplace_back(Now(), n - o);
            });
    }
};

/// Every gap between consecutive times, within a frame and a physics step of `gap`.
void ExpectSpacing(const std::vector<std::pair<double, int>>& events, double gap) {
    for (size_t i = 1; i < events.size(); ++i)
        EXPECT_NEAR(events[i].first - events[i - 1].first, gap, 0.035) << "between " << i - 1 << " and " << i;
}

}  // namespace

TEST_F(Factories, WoodWalkedToTheFillStationBecomesPlanksTakenAtTheProductStation) {
    GiveFactoryItsWorker();
    Start();
    Give("Wood", 5);
    double entered = -1;
    Get<FactoryFillStation>("Factory1/FillStation")->OnEnterStation.Add([&](float) { entered = Now(); });
    std::vector<std::pair<double, int>> wood, planks;
    Record("Wood", wood);
    Record("WoodPlank", planks);
    std::vector<double> made;
    Factory()->ProductUpdatedEvent.Add([&](int) { made.push_back(Now()); });

    ASSERT_TRUE(WalkTo(kFillSpot));
    ASSERT_GE(entered, 0);
    // The first supply step: the wood leaves the player and flies toward the pile.
    while (wood.empty() && Now() < entered + 3) Step();
    ASSERT_EQ(wood.size(), 1u);
    EXPECT_NEAR(wood[0].first - entered, 1.25, 0.05);
    ASSERT_EQ(MaterialsGrid()->StackObjects().size(), 1u);
    Node* flying = MaterialsGrid()->StackObjects().back().Get();
    const SlotPose slot = MaterialsGrid()->IndexToWorldPosition(0);
    EXPECT_LT(Distance(flying->Position(), Position()), 1.5f);
    EXPECT_GT(Distance(flying->Position(), slot.position), 1.f);
    RunFor(0.5f);
    EXPECT_LT(Distance(MaterialsGrid()->StackObjects().front()->Position(), slot.position), 0.05f)
        << "landed on its slot";

    RunFor(1.2f);
    ASSERT_EQ(wood.size(), 5u);
    for (const auto& [when, change] : wood) EXPECT_EQ(change, -1);
    ExpectSpacing(wood, 0.25);
    EXPECT_EQ(PlayerResourceCount::Value(), 0);

    // Planks: the first 0.5 s after the wood arrived, then one every 2 s (the fast start), the
    // fifth after the full processing time.
    RunFor(10.f);
    ASSERT_EQ(made.size(), 5u);
    EXPECT_NEAR(made[0] - wood[0].first, 2.5, 0.05);
    for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(made[i] - made[i - 1], 2.0, 0.05) << i;
    EXPECT_NEAR(made[4] - made[3], Factory()->proccessTime, 0.05);
    EXPECT_EQ(ProductsGrid()->StackObjects().size(), 5u);
    EXPECT_TRUE(MaterialsGrid()->StackObjects().empty());
    EXPECT_EQ(Factory()->proccessedCount, 5);
    EXPECT_EQ(Label("Products"), "5");
    EXPECT_TRUE(planks.empty());

    // Taking them: one every 0.25 s after the product station's activation, each credited when
    // its flight lands on the player.
    ASSERT_TRUE(WalkTo(kProductSpot));
    RunFor(2.5f);
    ASSERT_EQ(planks.size(), 5u);
    for (const auto& [when, change] : planks) EXPECT_EQ(change, 1);
    ExpectSpacing(planks, 0.25);
    EXPECT_EQ(Carried("WoodPlank"), 5);
    EXPECT_EQ(Carried("Wood"), 0);
    EXPECT_EQ(PlayerResourceCount::Value(), 5);
    EXPECT_TRUE(ProductsGrid()->StackObjects().empty());
    EXPECT_EQ(Factory()->proccessedCount, 0);

    // After a restart the player carries what it carried, and the factory keeps its worker and
    // is past its fast start.
    Start();
    EXPECT_EQ(Carried("WoodPlank"), 5);
    EXPECT_EQ(Carried("Wood"), 0);
    EXPECT_TRUE(Factory()->DoesHaveWorker());
    EXPECT_FALSE(Factory()->IsStartedForFirstTime());
    EXPECT_FALSE(Prefs::GetBool("Factory_WoodToPlank1", true));
}

TEST_F(Factories, WithoutItsWorkerTheFactoryTakesNoWoodAndCallsForAWorkerOncePerVisit) {
    Start();
    Give("Wood", 5);
    std::vector<double> calls;
    FactoryUnlockEvent::Register([&](int number) {
        EXPECT_EQ(number, 1);
        calls.push_back(Now());
    });
    double entered = -1;
    Get<FactoryFillStation>("Factory1/FillStation")->OnEnterStation.Add([&](float) { entered = Now(); });

    Place(kFillSpot);
    RunFor(3.f);
    EXPECT_EQ(Carried("Wood"), 5);
    ASSERT_EQ(calls.size(), 1u) << "one call however many steps the visit had";
    EXPECT_NEAR(calls[0] - entered, 1.25 + 0.25, 0.05);

    // Leaving within 0.25 s of the first step cancels the call it scheduled.
    Place(kAway);
    Step(2);
    Place(kFillSpot);
    RunFor(1.33f);
    Place(kAway);
    RunFor(1.f);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(Carried("Wood"), 5);
    EXPECT_FALSE(Factory()->DoesHaveWorker());
}

TEST_F(Factories, AFreshFactoryMakesFourFastProductsThenWorksAtItsOwnPaceWithoutPausingBetween) {
    GiveFactoryItsWorker();
    Start();
    Factory_WoodToPlank* f = Factory();
    std::vector<float> durations;
    std::vector<double> starts, made;
    std::vector<int> waiting;
    int stops = 0;
    f->ProccessStartEvent.Add([&](float d) {
        durations.push_back(d);
        starts.push_back(Now());
    });
    f->ProductUpdatedEvent.Add([&](int count) {
        made.push_back(Now());
        waiting.push_back(count);
    });
    f->ProccessEndEvent.Add([&] { ++stops; });
    Node* progress = Find("Factory1/Progress/Content");
    EXPECT_FALSE(progress->ActiveSelf());

    f->AddMaterialToStorage(6, false);
    EXPECT_EQ(Label("Capacity"), "6 / 20");
    RunFor(0.55f);
    EXPECT_TRUE(progress->ActiveSelf());
    EXPECT_EQ(Label("Capacity"), "5 / 20") << "a bundle goes in as a product starts";
    RunFor(14.f);
    const float own = f->proccessTime;
    ASSERT_GT(own, 2.f) << "the factory's own pace is slower than the fast start";
    EXPECT_EQ(durations, (std::vector<float>{2, 2, 2, 2, own, own}));
    EXPECT_EQ(waiting, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(starts.size(), 6u);
    // Each product after the first starts in the very frame the one before it ends.
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_DOUBLE_EQ(starts[i], made[i - 1]) << i;
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(progress->ActiveSelf());
    EXPECT_FALSE(f->IsStartedForFirstTime());
    EXPECT_FALSE(Prefs::GetBool("Factory_WoodToPlank1", true));

    // The fast start is over for good: after a restart the first product takes the full time.
    Start();
    durations.clear();
    Factory()->ProccessStartEvent.Add([&](float d) { durations.push_back(d); });
    Factory()->AddMaterialToStorage(1, false);
    RunFor(1.f);
    EXPECT_EQ(durations, (std::vector<float>{own}));
}

// A scheduled start that finds less than a bundle must leave the factory ready to schedule
// again; it used to stay "about to start" for good and never worked again.
TEST_F(Factories, AStartThatFindsLessThanABundleWaitsForTheNextMaterialInsteadOfStalling) {
    GiveFactoryItsWorker();
    Start();
    Factory_WoodToPlank* f = Factory();
    f->tradeInfo.tradeCount = 2;
    int starts = 0;
    f->ProccessStartEvent.Add([&](float) { ++starts; });
    f->AddMaterialToStorage(1, false);
    RunFor(1.f);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(f->isAboutToProccess);
    f->AddMaterialToStorage(1, false);
    RunFor(1.f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(f->ItemsCount(), 0);
}

TEST_F(Factories, TheProductStationHandsOverWhatWaitsThenResumesWhenANewProductArrives) {
    GiveFactoryItsWorker();
    Start();
    Factory_WoodToPlank* f = Factory();
    f->AddMaterialToStorage(2, false);
    RunFor(4.6f);
    ASSERT_EQ(f->proccessedCount, 2);
    f->AddMaterialToStorage(1, false);  // the third plank is ready 2.5 s from now

    auto* station = Get<FactoryProductStation>("Factory1/ProductStation");
    auto* activator = Get<FactoryProductStationActivator>("Factory1/ProductStation");
    int enters = 0;
    station->OnEnterStation.Add([&](float) { ++enters; });
    std::vector<int> counts;
    f->ProductUpdatedEvent.Add([&](int count) { counts.push_back(count); });

    Place(kProductSpot);
    RunFor(1.4f);
    // Activation 0.5 s: taken at 0.75 s and 1 s; the step at 1.25 s finds none and ends the visit.
    EXPECT_EQ(f->proccessedCount, 0);
    EXPECT_EQ(counts, (std::vector<int>{1, 0}));
    EXPECT_TRUE(activator->stationRoutines.empty());
    EXPECT_TRUE(activator->isPlayerInStation);

    RunFor(2.5f);
    EXPECT_EQ(counts, (std::vector<int>{1, 0, 1, 0})) << "the new plank was taken without stepping out";
    EXPECT_EQ(enters, 1);
    RunFor(0.6f);
    EXPECT_EQ(Carried("WoodPlank"), 3);
    EXPECT_EQ(PlayerResourceCount::Value(), 3);
}

TEST_F(Factories, AVisitorWhoStepsOutStillGetsWhatWasWaitingAndComingBackMidVisitResumesTakingNewProducts) {
    GiveFactoryItsWorker();
    Start();
    Factory_WoodToPlank* f = Factory();
    f->AddMaterialToStorage(3, false);
    RunFor(6.6f);
    ASSERT_EQ(f->proccessedCount, 3);
    auto* activator = Get<FactoryProductStationActivator>("Factory1/ProductStation");

    Place(kProductSpot);
    RunFor(0.8f);  // the first is taken at 0.75 s
    EXPECT_EQ(f->proccessedCount, 2);
    Place(kAway);
    Step(2);
    EXPECT_FALSE(activator->isPlayerInStation);
    // The visit goes on after the visitor left: the planks still waiting follow it.
    RunFor(0.25f);
    EXPECT_EQ(f->proccessedCount, 1);
    ASSERT_FALSE(activator->stationRoutines.empty());

    // Back in the spot while that visit still runs: no second visit, but the visitor counts as
    // standing there again, so a plank made after the visit ran dry is handed over at once.
    Place(kProductSpot);
    Step(2);
    EXPECT_TRUE(activator->isPlayerInStation);
    RunFor(1.f);
    EXPECT_EQ(f->proccessedCount, 0);
    EXPECT_TRUE(activator->stationRoutines.empty());
    EXPECT_EQ(Carried("WoodPlank"), 3);
    f->AddMaterialToStorage(1, false);
    RunFor(4.f);
    EXPECT_EQ(f->proccessedCount, 0);
    EXPECT_EQ(Carried("WoodPlank"), 4);
}

TEST_F(Factories, AProductTakenWhileItIsStillFlyingToThePileFliesToTheBuyerAndLeavesNoCarrierBehind) {
    GiveFactoryItsWorker();
    Start();
    Factory_WoodToPlank* f = Factory();
    auto carriers = [this] {
        std::vector<SplashObject3D*> all;
        for (const auto& r : GetEngine().Scenes().ActiveScene().Roots()) r->GetComponentsInChildren(all);
        return all.size();
    };
    bool tookInFlight = false;
    f->ProductUpdatedEvent.Add([&](int count) {
        // Taken in the very call that sent it to the pile.
        if (count == 1 && !tookInFlight) {
            tookInFlight = true;
            EXPECT_EQ(carriers(), 1u);
            EXPECT_TRUE(f->GetProccessedStuff(Inventory()));
        }
    });
    f->AddMaterialToStorage(1, false);
    RunFor(2.6f);
    ASSERT_TRUE(tookInFlight);
    EXPECT_TRUE(ProductsGrid()->StackObjects().empty());
    EXPECT_EQ(carriers(), 1u) << "only the flight to the buyer";
    RunFor(0.6f);
    EXPECT_EQ(carriers(), 0u);
    EXPECT_EQ(Carried("WoodPlank"), 1);
}
