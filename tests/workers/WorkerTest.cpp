// Storage workers and their storage in the played Camp with the Woodlot open and worker storage 1
// staffed: the rules that decide what a worker does next and what a step of a station moves.
#include <string>
#include <vector>

#include "combat/Damagable.h"
#include "core/Prefs.h"
#include "feedback/SplashObject3D.h"
#include "inventory/Inventory.h"
#include "inventory/PlayerInventory.h"
#include "platform/math/AnimationCurve.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "support/GameWorld.h"
#include "workers/Savior.h"
#include "workers/Survivor.h"
#include "workers/Worker.h"
#include "workers/WorkerResourceStorage.h"
#include "workers/WorkerState_Damage.h"
#include "workers/WorkerState_Idle.h"
#include "workers/WorkerState_Unload.h"
#include "workers/WorkerStorageCapacityDisplayer.h"
#include "world/Unlocker_Survivor.h"

namespace holdout::testing {
namespace {

// Plays the camp with one storage worker in place and checks both the station's single steps and
// the worker's choices. SetUp presets the stored progress, starts the scene and keeps the storage
// and its worker. The station tests call the load and delivery steps directly without running
// frames, so the worker cannot interfere. The worker tests let time run until a state is reached,
// then change one thing and look at the next frame. Stock and FlyingItems set and measure what
// those steps act on.
class WorkerTest : public GameWorld {
protected:
    /// The Woodlot is open (level 2) and storage 1 has its worker from the start.
    static void Preset(Game&) {
        // Runs as the callback given to Start, so the camp comes up with these values already
        // stored.
        Prefs::SetInt("LN", 2);
        Prefs::SetInt("PAWoodlotWood", 40);
        Prefs::SetInt("PAWoodlotWoodPlank", 10);
        Prefs::SetBool("Factory_WoodToPlank_Worker1", true);
        Prefs::SetBool("WorkerStorage1", true);
    }
    void SetUp() override {
        GameWorld::SetUp();
        Start("Camp", Preset);
        storage = Get<WorkerResourceStorage>("Woodlot/Graphic/WorkerStorage1");
        worker = Get<Worker>("Woodlot/Graphic/WorkerStorage1/Worker");
        ASSERT_NE(storage, nullptr);
        ASSERT_NE(worker, nullptr);
    }
    /// Sets the storage's stock of wood to `count`.
    void Stock(int count) {
        // The qualified name is needed because the fixture's own Inventory() hides the type.
        holdout::Inventory* stock = storage->inventory.Get();
        // Emptying first makes the result exactly `count`, whatever was there, without a load or
        // delivery step.
        stock->Remove("Wood", stock->GetItemAmount("Wood"));
        stock->Add("Wood", count);
    }
    // Searches below each root of the active scene, so it does not matter which node a flying item
    // hangs under. The list is new for each root, so no item is counted twice.
    int FlyingItems() {
        int n = 0;
        for (const auto& root : ActiveScene().Roots()) {
            std::vector<SplashObject3D*> all;
            root->GetComponentsInChildren(all);
            n += static_cast<int>(all.size());
        }
        return n;
    }
    WorkerResourceStorage* storage = nullptr;
    Worker* worker = nullptr;
};

TEST_F(WorkerTest, ADeliveryStepGivesTheCurveValueRoundedHalvesToEvenAndAlwaysFliesAnItem) {
    struct Case {
        float curve;
        int stock, delivered;
    };
    // 2.5 rounds to 2 and 3.5 to 4, the even neighbour each time; 0.4 rounds to 0; and 5 is cut to
    // the 3 in stock.
    for (const Case& c : {Case{2.5f, 10, 2}, Case{3.5f, 10, 4}, Case{0.4f, 10, 0}, Case{5.f, 3, 3}}) {
        SCOPED_TRACE(c.curve);
        // A constant curve gives the same value whatever it is evaluated at, so only the rounding
        // and the stock matter.
        storage->purchaseCountMultiplierCurve = AnimationCurve::Constant(0.f, 100.f, c.curve);
        Stock(c.stock);
        // Ends the previous delivery and so resets the step count, which is why each case can
        // expect 1.
        storage->OnTransferDone();
        const int before = Carried("Wood"), flying = FlyingItems();
        // A step that delivers nothing still succeeds, as the case of 0.4 shows; only an empty
        // stock ends the delivery.
        EXPECT_TRUE(storage->GetItemFromInventory(Inventory()));
        EXPECT_EQ(Carried("Wood") - before, c.delivered);
        EXPECT_EQ(storage->Stock(), c.stock - c.delivered);
        EXPECT_EQ(storage->TransferedCount, 1) << "the step counts";
        EXPECT_EQ(FlyingItems(), flying + 1) << "an item flies";
    }
    // The stock ran dry: the next step ends the delivery.
    EXPECT_FALSE(storage->GetItemFromInventory(Inventory()));
    // The refused step is not counted: the 1 is left from the last case.
    EXPECT_EQ(storage->TransferedCount, 1);
}

TEST_F(WorkerTest, ALoadVisitTakesAWholeLoadPastTheCapacityAndStopsAtItsStepLimit) {
    ASSERT_EQ(storage->MaxCapacity(), 20.f);
    Stock(15);
    WorkerInventory* load = worker->Inventory.Get();
    load->Add("Wood", 10);
    // Starts a new visit, so that the steps counted against the limit begin at 0.
    storage->OnPurchaseDone();
    const DemandInfo& demand = storage->CurrentDemandInfo().front();
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(storage->CollectItems(load, demand)) << i;
    // Each step moves one wood: 15 + 10 = 25, five above the capacity of 20.
    EXPECT_EQ(storage->Stock(), 25) << "fullness is the worker's test, not the load step's";
    EXPECT_TRUE(storage->IsFull());
    // Refused because the load is empty. It uses up none of the visit's steps, since ten more
    // succeed below.
    EXPECT_FALSE(storage->CollectItems(load, demand)) << "nothing left to take";
    // A visit takes at most maxCapacity steps; the worker keeps the rest.
    load->Add("Wood", 15);
    // Continues the same visit: steps 11 to 20 pass and the next is refused, although the worker
    // still has wood.
    for (int i = 10; i < 20; ++i) EXPECT_TRUE(storage->CollectItems(load, demand)) << i;
    EXPECT_FALSE(storage->CollectItems(load, demand));
    // 15 loaded less the 10 steps that were left.
    EXPECT_EQ(worker->Carried(), 5);
}

TEST_F(WorkerTest, TheFirstChoiceComesHalfASecondAfterTheWorkerStartsLooking) {
    RunFor(0.45f);
    EXPECT_FALSE(worker->DoesHaveTarget) << "no tree is in view of the rest point";
    // Together the two waits bracket the half second: no target at 0.45 s, one by 0.6 s.
    EXPECT_TRUE(RunUntil([&] { return worker->DoesHaveTarget; }, 0.15f));
    Node* target = worker->Target.Get();
    ASSERT_NE(target, nullptr);
    EXPECT_NE(target->GetComponent<Damagable>()->Item(), nullptr);
}

TEST_F(WorkerTest, NodesOfAnotherKindAreIgnoredEntirely) {
    auto* rock = Get<Damagable>("Rock01");
    ASSERT_NE(rock, nullptr);
    // Reports the rock as entering the range by hand, so that the worker need not walk there.
    worker->OnResourceDamagableDetected(rock, true);
    EXPECT_TRUE(worker->DamagablesInRange.empty());
    const float hp = rock->CurrentHP();
    // Raises the swing's event directly, with no need for the worker to be in its damage state.
    worker->DamageEvent.Invoke(10.f, worker->Inventory.Get());
    EXPECT_EQ(rock->CurrentHP(), hp) << "a swing never reaches it";
}

TEST_F(WorkerTest, ATargetFelledByThePlayerSendsTheWorkerToChooseAgain) {
    ASSERT_TRUE(RunUntil([&] { return worker->CurrentState() == worker->damageState.Get(); }, 3.f));
    auto* target = worker->Target.Get()->GetComponent<Damagable>();
    ASSERT_NE(target, nullptr);
    // Far more damage than a tree should stand, credited to the player's inventory and not to the
    // worker's.
    target->ApplyDamage(1000.f, Inventory());
    ASSERT_FALSE(target->IsDamagable());
    // The target is dropped within the blow itself; the change of state waits for the next frame.
    EXPECT_FALSE(worker->DoesHaveTarget);
    Step();
    EXPECT_EQ(worker->CurrentState(), worker->idleState.Get());
    ASSERT_TRUE(RunUntil([&] { return worker->DoesHaveTarget; }, 1.2f)) << "at its next choice";
    EXPECT_TRUE(worker->Target.Get()->GetComponent<Damagable>()->IsDamagable()) << "a standing one";
}

TEST_F(WorkerTest, ExactlyACapacityCarriedSendsTheWorkerBackEvenWithTreesInView) {
    // The wait is long because the worker first has to choose a tree and walk to it.
    ASSERT_TRUE(RunUntil([&] { return !worker->DamagablesInRange.empty(); }, 20.f)) << "it reached a tree";
    ASSERT_EQ(worker->CurrentState(), worker->damageState.Get());
    // Tops the load up to exactly the capacity, whatever has been chopped so far, so the check
    // covers the boundary itself.
    worker->Inventory.Get()->Add("Wood", worker->capacity - worker->Carried());
    Step();
    EXPECT_EQ(worker->CurrentState(), worker->unloadState.Get());
    // Leaving also clears the trees in range, so none of them can hold the worker back.
    EXPECT_FALSE(worker->DamagablesInRange.empty());
}

TEST_F(WorkerTest, TheDisplayShowsAShareOfThePileAndTweensTheBarToTheStocksShare) {
    auto* display = Get<WorkerStorageCapacityDisplayer>("Woodlot/Graphic/WorkerStorage1/Display");
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display->objects.size(), 6u);
    // With 12 as the capacity, a stock of 5 falls between whole objects: 6 * 5 / 12 = 2.5, of
    // which two are shown.
    storage->maxCapacity = 12.f;
    const auto shown = [&] {
        int n = 0;
        for (const Ref<Node>& o : display->objects) n += o.Get()->ActiveSelf();
        return n;
    };
    // The stock itself holds 5 too: a load step reports the stock, also when it takes nothing.
    // The worker has looked in at the load station and gone to its tree by now.
    RunFor(2.f);
    Stock(5);
    display->OnResourceAmountChange(nullptr, 5);
    EXPECT_EQ(shown(), 2);
    // The pile's collider follows the pile: on while something is shown, off at 0.
    EXPECT_TRUE(display->objectsCollider.Get()->Enabled());
    RunFor(0.3f);
    // The goal is 5 / 12, about 0.417, so a value below 0.4 means that the bar is still moving.
    EXPECT_LT(display->filler.Get()->fillAmount, 0.4f) << "on its way over 0.625 s";
    // 0.3 + 0.4 = 0.7 s is past the 0.625 s of the tween.
    RunFor(0.4f);
    EXPECT_NEAR(display->filler.Get()->fillAmount, 5.f / 12.f, 0.01f);
    Stock(0);
    display->OnResourceAmountChange(nullptr, 0);
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(display->objectsCollider.Get()->Enabled());
    Step(2);
    // Two frames are far less than the tween's length, so the drop to 0 cannot have been animated.
    EXPECT_NEAR(display->filler.Get()->fillAmount, 0.f, 0.01f) << "an empty bar drops at once";
}

TEST_F(WorkerTest, ASecondSurvivorAtWorkRunsTheFirstOnesArrivalAgainHarmlessly) {
    Savior* savior = Player()->GetComponent<Savior>();
    auto* first = Find("FactoryWorkerPlace")->GetComponentInChildren<Survivor>();
    auto* second = Find("Woodlot/Graphic/WorkerPlace1")->GetComponentInChildren<Survivor>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (Survivor* s : {first, second}) {
        // Sets the player as the rescuer by hand, then reports the request as met, which makes the
        // survivor the one the savior leads.
        s->unlocker.Get()->Savior = Ref<Node>(Player()->GetNode());
        s->OnRequestedStuffProvided();
        ASSERT_EQ(savior->Survivor(), s);
        // The arrival is staged without a walk: the flag is cleared first, then the event is
        // raised that a survivor acts on. On the second pass the first survivor's arrival runs
        // again too.
        savior->SetDoesHaveSurvivor(false);
        savior->RaiseReachedToWorkPlace();
        Step();
    }
    // Both survivors have stored their own key, so the repeated arrival neither undid the first
    // nor replaced the second.
    EXPECT_TRUE(Prefs::GetBool("IsOnWorkFactoryWorker1"));
    EXPECT_TRUE(Prefs::GetBool("IsOnWorkWoodWorker1"));
    EXPECT_FALSE(first->GetNode()->ActiveSelf());
    EXPECT_FALSE(second->GetNode()->ActiveSelf());
    EXPECT_FALSE(first->root.Get()->ActiveSelf());
    // The savior still refers to the last survivor after the arrival; whether one is being led is
    // told by the flag, not by this reference.
    EXPECT_EQ(savior->Survivor(), second);
    EXPECT_FALSE(savior->DoesHaveSurvivor());
}

}  // namespace
}  // namespace holdout::testing
