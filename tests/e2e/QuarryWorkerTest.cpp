// Worker storage 2 on the Quarry gets its worker by play, through the scripted pointer: the
// survivor in the Quarry's corner is paid in planks and led round the rocks to the storage, whose
// worker then breaks the Quarry's rocks with its pickaxe and brings stone, and the player takes
// the stone standing on the unload station. Its stock and worker are kept under keys of its own.
#include "core/Prefs.h"
#include "support/GameWorld.h"
#include "workers/Savior.h"
#include "workers/Survivor.h"
#include "workers/Worker.h"
#include "workers/WorkerResourceStorage.h"
#include "workers/WorkerStorageUnLoadStation.h"

namespace holdout::testing {
namespace {

class QuarryWorkerTest : public GameWorld {
protected:
    /// The Quarry is open (level 4); the player carries 15 planks, the place's price.
    static void Preset(Game&) {
        if (Prefs::HasKey("PlayerInventory")) return;
        Prefs::SetInt("LN", 4);
        Prefs::SetInt("PAWoodlotWood", 40);
        Prefs::SetInt("PAWoodlotWoodPlank", 10);
        Prefs::SetInt("PAQuarryWoodPlank", 30);
        Prefs::SetInt("PAQuarryStone", 20);
        Prefs::SetInt("ShelterDemandLevel", 1);
        Prefs::SetBool("Factory_WoodToPlank_Worker1", true);
        Prefs::SetString("PlayerInventory", R"({"WoodPlank":15})");
        Prefs::SetInt("PlayerResourceCount", 15);
    }
    WorkerResourceStorage* Storage() { return Get<WorkerResourceStorage>("Quarry/Graphic/WorkerStorage2"); }
};

TEST_F(QuarryWorkerTest, TheFreedSurvivorMinesTheQuarrysRocksForStone) {
    Start("Camp", Preset);
    ASSERT_NE(Player(), nullptr);
    WorkerResourceStorage* storage = Storage();
    ASSERT_NE(storage, nullptr);
    ASSERT_FALSE(storage->DoesHaveWorker());
    auto* survivor = Find("Quarry/Graphic/WorkerPlace2")->GetComponentInChildren<Survivor>();
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(survivor->SurvivorType(), storage->workerKey);

    // From the Camp's east side over the open edge to the place in the Quarry's north-west.
    const Vec3 pad = Find("Quarry/Graphic/WorkerPlace2/UnlockArea")->Position();
    ASSERT_TRUE(WalkTo(Vec3(8.f, 0.f, -2.f), 0.5f) && WalkTo(Vec3(15.f, 0.f, 6.f), 0.5f));
    ASSERT_TRUE(WalkTo(pad, 0.3f));
    ASSERT_TRUE(RunUntil([&] { return survivor->CanFollowPlayer; }, 10.f)) << "the price is met";
    EXPECT_EQ(Carried("WoodPlank"), 0);
    EXPECT_EQ(Prefs::GetInt("PAStoneWorker2WoodPlank"), 15);

    // Round the rocks to the unload station: the storage takes it as its worker.
    const Vec3 unload = storage->storageUnLoadStation->GetNode()->Position();
    ASSERT_TRUE(WalkTo(Vec3(16.f, 0.f, 1.f), 0.5f) && WalkTo(Vec3(16.f, 0.f, unload.z), 0.5f));
    ASSERT_TRUE(WalkTo(unload, 0.3f));
    ASSERT_TRUE(RunUntil([&] { return storage->DoesHaveWorker(); }, 4.f));
    EXPECT_FALSE(Player()->GetComponent<Savior>()->DoesHaveSurvivor());
    Worker* worker = Get<Worker>("Quarry/Graphic/WorkerStorage2/Worker");
    ASSERT_TRUE(worker->GetNode()->ActiveSelf());

    // Aside, the worker chooses a rock, breaks it and unloads stone.
    ASSERT_TRUE(WalkTo(unload + Vec3(-4.f, 0.f, 0.f), 0.5f));
    ASSERT_TRUE(RunUntil([&] { return worker->DoesHaveTarget; }, 3.f)) << "it chooses a rock";
    ASSERT_TRUE(RunUntil([&] { return storage->Stock() >= 5; }, 120.f)) << "it brings stone";
    EXPECT_EQ(Carried("Stone"), 0) << "the stone is the worker's";

    // On the unload station the player takes it.
    const int stock = storage->Stock();
    ASSERT_TRUE(WalkTo(unload, 0.3f));
    ASSERT_TRUE(RunUntil([&] { return Carried("Stone") >= stock; }, 15.f));

    // Its keys are its own: after a restart it keeps its worker, and the Woodlot's storage, whose
    // survivor was never brought, still has none and holds no stone.
    ASSERT_TRUE(WalkTo(unload + Vec3(-4.f, 0.f, 0.f), 0.5f));
    ASSERT_TRUE(RunUntil([&] { return Storage()->Stock() > 0; }, 60.f));
    const int kept = Storage()->Stock();
    Restart(Preset);
    RunFor(1.f);
    EXPECT_TRUE(Storage()->DoesHaveWorker());
    EXPECT_GE(Storage()->Stock(), kept);
    auto* woodStorage = Get<WorkerResourceStorage>("Woodlot/Graphic/WorkerStorage1");
    ASSERT_NE(woodStorage, nullptr);
    EXPECT_FALSE(woodStorage->DoesHaveWorker());
    EXPECT_EQ(woodStorage->Stock(), 0);
}

}  // namespace
}  // namespace holdout::testing
