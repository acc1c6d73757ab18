// Worker storage 1 on the Woodlot gets its worker by play, through the scripted pointer only:
// free the Woodlot's survivor, bring it to the storage's unload station, and the worker then
// harvests the Woodlot's trees on its own, fills the storage, sleeps under its sign while it is
// full, and goes back to work once the player has emptied it standing on the unload station.
#include <cmath>
#include <vector>

#include "core/Prefs.h"
#include "platform/math/MathUtil.h"
#include "support/GameWorld.h"
#include "workers/Savior.h"
#include "workers/Survivor.h"
#include "workers/Worker.h"
#include "workers/WorkerResourceStorage.h"
#include "workers/WorkerState_Damage.h"
#include "workers/WorkerState_Idle.h"

namespace holdout::testing {
namespace {

class WoodlotWorkerTest : public GameWorld {
protected:
    /// The Woodlot is open (level 2), factory 1 has its worker, the player carries 20 planks.
    static void Preset(Game&) {
        if (Prefs::HasKey("PlayerInventory")) return;
        Prefs::SetInt("LN", 2);
        Prefs::SetInt("PAWoodlotWood", 40);
        Prefs::SetInt("PAWoodlotWoodPlank", 10);
        Prefs::SetBool("Factory_WoodToPlank_Worker1", true);
        Prefs::SetString("PlayerInventory", R"({"WoodPlank":20})");
        Prefs::SetInt("PlayerResourceCount", 20);
    }
    WorkerResourceStorage* Storage() { return Get<WorkerResourceStorage>("Woodlot/Graphic/WorkerStorage1"); }
    Worker* TheWorker() { return Get<Worker>("Woodlot/Graphic/WorkerStorage1/Worker"); }
    /// Round the shelter's west side to the Woodlot's south edge.
    bool WalkToWoodlot() {
        return WalkTo(Vec3(-3.2f, 0.f, -1.f), 0.5f) && WalkTo(Vec3(-3.2f, 0.f, 6.f), 0.5f) &&
               WalkTo(Vec3(0.f, 0.f, 13.f), 0.5f);
    }
};

TEST_F(WoodlotWorkerTest, TheFreedSurvivorBecomesTheStoragesWorkerAndHarvestsOnItsOwn) {
    Start("Camp", Preset);
    ASSERT_NE(Player(), nullptr);
    WorkerResourceStorage* storage = Storage();
    ASSERT_NE(storage, nullptr);
    ASSERT_FALSE(storage->DoesHaveWorker());
    ASSERT_FALSE(TheWorker()->GetNode()->ActiveSelf());
    auto* survivor = Find("Woodlot/Graphic/WorkerPlace1")->GetComponentInChildren<Survivor>();
    ASSERT_NE(survivor, nullptr);

    // Free the survivor with 20 planks.
    ASSERT_TRUE(WalkToWoodlot());
    ASSERT_TRUE(WalkTo(Find("Woodlot/Graphic/WorkerPlace1/UnlockArea")->Position(), 0.3f));
    ASSERT_TRUE(RunUntil([&] { return survivor->CanFollowPlayer; }, 10.f)) << "the price is met";
    EXPECT_EQ(Carried("WoodPlank"), 0);

    // Lead it to the unload station and stand still: the storage takes it as its worker.
    const Vec3 unload = Find("Woodlot/Graphic/WorkerStorage1/UnloadStation")->Position();
    ASSERT_TRUE(WalkTo(unload, 0.3f));
    ASSERT_TRUE(RunUntil([&] { return storage->DoesHaveWorker(); }, 4.f));
    EXPECT_TRUE(Prefs::GetBool("WorkerStorage1"));
    EXPECT_TRUE(Prefs::GetBool("IsOnWorkWoodWorker1"));
    EXPECT_FALSE(survivor->GetNode()->ActiveSelf());
    EXPECT_FALSE(Player()->GetComponent<Savior>()->DoesHaveSurvivor());
    Worker* worker = TheWorker();
    ASSERT_TRUE(worker->GetNode()->ActiveSelf());

    // Step aside: the worker fells Woodlot trees and carries the logs back until the storage is
    // full; then it sleeps at its rest point under its sign.
    const Vec3 aside = unload + Vec3(-3.f, 0.f, -3.f);
    ASSERT_TRUE(WalkTo(aside, 0.4f));
    const int own = Carried("Wood");
    ASSERT_TRUE(RunUntil([&] { return worker->DoesHaveTarget; }, 3.f)) << "it chooses a tree";
    ASSERT_TRUE(RunUntil([&] { return worker->Carried() > 0; }, 30.f)) << "it cuts";
    EXPECT_EQ(Carried("Wood"), own) << "the logs are the worker's";
    ASSERT_TRUE(RunUntil([&] { return storage->Stock() > 0; }, 40.f)) << "and unloads them";
    ASSERT_TRUE(RunUntil([&] { return storage->IsFull(); }, 150.f));
    Node* zzz = worker->GetComponent<WorkerState_Idle>()->zzz.Get();
    const Vec3 rest = storage->WorkerRestPoint()->Position();
    ASSERT_TRUE(RunUntil(
        [&] {
            return zzz->ActiveSelf() && worker->CurrentState() == worker->idleState.Get() &&
                   std::hypot(worker->node().Position().x - rest.x, worker->node().Position().z - rest.z) <
                       1.f;
        },
        30.f))
        << "it sleeps at the rest point";
    const int full = storage->Stock();
    RunFor(3.f);
    EXPECT_EQ(storage->Stock(), full) << "asleep, it brings nothing";

    // Empty the storage standing on the unload station: the batches grow step by step.
    std::vector<int> batches;
    const int before = Carried("Wood");
    int carried = before;
    ASSERT_TRUE(WalkTo(unload, 0.3f));
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Carried("Wood") != carried) {
                batches.push_back(Carried("Wood") - carried);
                carried = Carried("Wood");
            }
            return storage->Stock() == 0;
        },
        20.f));
    EXPECT_EQ(Carried("Wood") - before, full) << "the carrying limit is not asked";
    ASSERT_GE(batches.size(), 4u);
    EXPECT_EQ(batches.front(), 1);
    EXPECT_GT(batches[batches.size() - 2], batches.front()) << "the batches grow";
    EXPECT_FALSE(zzz->ActiveSelf());

    // Emptied, the worker wakes, chooses a tree and works again.
    EXPECT_TRUE(RunUntil([&] { return worker->CurrentState() == worker->damageState.Get(); }, 5.f));

    // After a restart the storage keeps its worker and its stock, and the survivor's place stays
    // hidden.
    WalkTo(aside, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return storage->Stock() > 0; }, 60.f));
    const int kept = storage->Stock();
    Restart(Preset);
    EXPECT_EQ(Storage()->Stock(), kept);
    RunFor(1.f);
    EXPECT_TRUE(Storage()->DoesHaveWorker());
    EXPECT_TRUE(TheWorker()->GetNode()->ActiveSelf());
    EXPECT_FALSE(Find("Woodlot/Graphic/WorkerPlace1")->ActiveSelf());
}

}  // namespace
}  // namespace holdout::testing
