// The road from world 1 to the Ring, played as a player plays it: world 1 finished, the card's
// "Next world" tapped through the pointer, the loading screen, the Ring's first platform paid with
// what the bag brought along; a restart lands in the Ring again and world 1's stored keys are as
// they were. The world number beyond the list wraps, and no key of the Ring is one of world 1's.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "core/WorldNumber.h"
#include "economy/DemandInfo.h"
#include "economy/Factory.h"
#include "economy/ShelterResourceDemander.h"
#include "inventory/InventoryStoringManager.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/RectTransform.h"
#include "support/GameWorld.h"
#include "tasks/GameTaskHandler.h"
#include "tasks/TaskInfo.h"
#include "ui/WorldFinishedPanel.h"
#include "workers/AwayEarnings.h"
#include "workers/WorkerResourceStorage.h"
#include "world/BridgeGraphicHandler.h"
#include "world/Unlocker_Base.h"
#include "world/UnlockerData.h"

namespace holdout::testing {
namespace {

class RingTest : public GameWorld {
protected:
    std::string SceneName() const { return std::string(GetEngine().Scenes().ActiveScene().Name()); }
    WorldFinishedPanel* Panel() const { return Get<WorldFinishedPanel>("Hud/WorldFinished"); }
    bool CardShown() const { return Panel() && Panel()->IsActive(); }
    Node* NextWorldButton() const { return Find("Hud/WorldFinished/Content/Window/NextWorld"); }

    /// Every key the active scene's objects keep in the store, each with what kind of object keeps it.
    std::map<std::string, std::string> WorldKeys() const {
        std::map<std::string, std::string> keys;
        auto add = [&](const std::string& key, const std::string& kind) { keys.emplace(key, kind); };
        for (const auto& root : ActiveScene().Roots()) {
            std::vector<Unlocker_Base*> unlockers;
            root->GetComponentsInChildren(unlockers, true);
            for (Unlocker_Base* u : unlockers) {
                const UnlockerData& d = u->Data();
                add(d.PrefsKey(), "unlock data");
                add(Prefs::Key("PaidPrice", d.PrefsKey()), "unlock cash paid");
                add(Prefs::Key("IsOnWork", d.PrefsKey()), "survivor at work");
                add(Prefs::Key("HasBridgeBuilt", d.PrefsKey()), "bridge built");
                if (const auto* platform = dynamic_cast<const UnlockerData_Platform*>(&d))
                    for (const auto& r : platform->unlockResources)
                        if (r.item) add(Prefs::Key("PA", d.PrefsKey(), r.item->ItemName()), "unlock items paid");
            }
            std::vector<ShelterResourceDemander*> shelters;
            root->GetComponentsInChildren(shelters, true);
            for (ShelterResourceDemander* s : shelters) {
                add(s->DemandLevelKey(), "shelter level");
                for (const auto& level : s->levelDemands)
                    for (const auto& demand : level.demands) add(demand.ProvidedKey(level.key), "shelter items paid");
            }
            std::vector<Factory*> factories;
            root->GetComponentsInChildren(factories, true);
            for (Factory* f : factories)
                for (const std::string& key :
                     {Prefs::Key("Factory_WoodToPlank", f->factoryNumber),
                      Prefs::Key("Factory_WoodToPlank_Worker", f->factoryNumber),
                      Prefs::Key("Factory_WoodToPlank_Unlock", f->factoryNumber), Factory::StockKey(f->factoryNumber),
                      Factory::ProductsKey(f->factoryNumber)})
                    add(key, "factory");
            std::vector<WorkerResourceStorage*> storages;
            root->GetComponentsInChildren(storages, true);
            for (WorkerResourceStorage* w : storages) add(Prefs::Key("WorkerStorage", w->key), "worker storage");
            std::vector<InventoryStoringManager*> stocks;
            root->GetComponentsInChildren(stocks, true);
            for (InventoryStoringManager* m : stocks)
                if (!m->inventoryPrefsKey.empty()) add(m->inventoryPrefsKey, "stored inventory");
            std::vector<GameTaskHandler*> handlers;
            root->GetComponentsInChildren(handlers, true);
            for (GameTaskHandler* h : handlers) {
                add(Prefs::WorldKey("GameTaskIndex", h->worldNumber), "tasks done");
                for (TaskInfo* t : h->autoGameTasks) {
                    add(Prefs::Key(TaskInfo::keyPrefix, t->key), "task done");
                    add(Prefs::Key(TaskInfo::keyPrefix, t->key, "ActionDoneCount"), "task count");
                }
            }
        }
        return keys;
    }
};

/// World 1 as the bot leaves it: every platform and the beacon paid, the shelter at the end of
/// its table; the bag holds more than the Pines ask, in a bag the upgrades made large enough.
void WorldOneFinished(Game&) {
    if (Prefs::HasKey("LN")) return;
    const std::pair<const char*, int> paid[] = {
        {"PAWoodlotWood", 40},        {"PAWoodlotWoodPlank", 10},  {"PAQuarryWoodPlank", 30},
        {"PAQuarryStone", 20},        {"PABridgeB1WoodPlank", 40}, {"PAFarBankWoodPlank", 60},
        {"PAFarBankStone", 30},       {"PARuinsStone", 40},        {"PARuinsZombieMeat", 20},
        {"PARuinsWoodPlank", 80},     {"PAShelter0Wood", 20},      {"PAShelter0Stone", 10},
        {"PAShelter1WoodPlank", 40},  {"PAShelter1Stone", 20},     {"PAShelter2WoodPlank", 60},
        {"PAShelter2ZombieMeat", 20}, {"PAShelter3WoodPlank", 100}, {"PAShelter3Stone", 60},
        {"PAShelter3ZombieMeat", 40}, {"PaidPriceRuinsBeacon", 250}, {"ShelterDemandLevel", 4},
        {"LN", 9},                    {"GameTaskIndex", 10},       {"PlayerMaxCapacity", 100},
        {"PlayerResourceCount", 80},  {"PlayerMoney", 120}};
    for (const auto& [key, amount] : paid) Prefs::SetInt(key, amount);
    for (const char* key : {"Woodlot", "Quarry", "FarBank", "Ruins", "HasBridgeBuiltBridgeB1", "BridgeB1",
                            "Factory_WoodToPlank_Worker1", "Factory_WoodToPlank_Worker2"})
        Prefs::SetBool(key, true);
    Prefs::SetBool("Tutorial", false);
    Prefs::SetString("PlayerInventory", R"({"Wood":60,"WoodPlank":20})");
}

TEST_F(RingTest, NextWorldOnWorldOnesCardLeadsThroughTheLoadingScreenToTheRingWhichKeepsItsPlaceAfterARestart) {
    Start("Loading", &WorldOneFinished);
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "Camp" && CardShown(); }, 20.f))
        << "the loading screen brings world 1, finished, and its card";
    ASSERT_NE(NextWorldButton(), nullptr);
    ASSERT_TRUE(NextWorldButton()->ActiveInHierarchy()) << "a next world waits";
    EXPECT_EQ(WorldNumber::Value(), 1);
    std::map<std::string, PreferenceValue> worldOne;
    for (const auto& [key, value] : Store().Entries()) worldOne.emplace(key, value);

    const Rect button = NextWorldButton()->GetComponent<RectTransform>()->ScreenRect();
    Pointer().Tap(button.Center());
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "Loading"; }, 2.f)) << "the loading screen comes first";
    EXPECT_EQ(WorldNumber::Value(), 2);
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "Ring"; }, 20.f));
    Step();
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(LevelNumber::Value(), 9) << "the level goes on from world 1's";
    EXPECT_EQ(Carried("Wood"), 60) << "the bag came along";
    EXPECT_EQ(Carried("WoodPlank"), 20);
    EXPECT_FALSE(CardShown()) << "the Ring has just begun";

    // Round the shelter to the Pines' unlock area on the Harbour's north shore.
    for (const Vec3& to : {Vec3(3.5f, 0.f, -3.f), Vec3(3.5f, 0.f, 6.f), Vec3(1.f, 0.f, 11.5f)})
        ASSERT_TRUE(WalkTo(to, 0.4f)) << to.x << "," << to.z;
    Pointer().Release();
    ASSERT_TRUE(RunUntil([&] { return Find("Pines/Ground")->ActiveSelf(); }, 30.f)) << "the Pines are paid";
    EXPECT_EQ(Prefs::GetInt("PAPinesWood"), 40);
    EXPECT_EQ(Prefs::GetInt("PAPinesWoodPlank"), 15);
    EXPECT_EQ(LevelNumber::Value(), 10);
    EXPECT_EQ(Carried("Wood"), 20) << "the rest of the bag stays in it";
    EXPECT_EQ(Carried("WoodPlank"), 5);
    RunFor(3.f);

    // Started again, the game goes straight to the Ring with the Pines open.
    Restart();
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "Ring"; }, 20.f)) << "a later start lands in the Ring";
    Step();
    EXPECT_TRUE(Find("Pines/Ground")->ActiveSelf());
    EXPECT_FALSE(Find("Pines/Wall")->ActiveSelf());
    EXPECT_EQ(LevelNumber::Value(), 10);
    // World 1's keys are as world 1 left them; only what the player carries moved on.
    // (The time the game was last seen running belongs to no world.)
    const std::set<std::string> carried = {"PlayerInventory", "PlayerResourceCount", "PlayerMoney", "LN", "WN",
                                           AwayEarnings::kLastSeenKey};
    std::map<std::string, PreferenceValue> now;
    for (const auto& [key, value] : Store().Entries()) now.emplace(key, value);
    for (const auto& [key, value] : worldOne) {
        if (carried.count(key)) continue;
        const auto it = now.find(key);
        ASSERT_NE(it, now.end()) << key;
        EXPECT_TRUE(it->second == value) << key;
    }
}

TEST_F(RingTest, TheWorldNumberPicksTheSceneAndBeyondTheListWrapsToTheCampWithNoNextWorld) {
    struct Case {
        int world;
        const char* scene;
        bool nextOffered;
    };
    const Case cases[] = {{1, "Camp", true}, {2, "Ring", false}, {3, "Camp", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world);
        Start("Loading", [&](Game& game) {
            WorldOneFinished(game);
            Prefs::SetInt("WN", c.world);
        });
        ASSERT_TRUE(RunUntil([&] { return SceneName() == c.scene; }, 20.f));
        RunFor(0.5f);
        EXPECT_EQ(WorldNumber::Value(), c.world);
        if (std::string(c.scene) == "Camp") {
            ASSERT_TRUE(CardShown()) << "world 1's state is finished";
            EXPECT_EQ(NextWorldButton()->ActiveInHierarchy(), c.nextOffered);
        } else {
            EXPECT_FALSE(CardShown());
        }
    }
}

TEST_F(RingTest, NoKeyOfTheRingIsAKeyOfWorldOne) {
    Start("Camp");
    const std::map<std::string, std::string> camp = WorldKeys();
    Start("Ring");
    const std::map<std::string, std::string> ring = WorldKeys();
    ASSERT_GT(camp.size(), 60u);
    ASSERT_GT(ring.size(), 80u);
    // The player's bag is the one key both worlds share: it comes along.
    for (const auto& [key, kind] : ring)
        if (key != "PlayerInventory") {
            EXPECT_EQ(camp.count(key), 0u) << kind << ": " << key;
        }
    // The keys a world has once take the world's number in the Ring, and stay bare in world 1.
    const std::pair<const char*, const char*> once[] = {{"ShelterDemandLevel", "ShelterDemandLevel2"},
                                                         {"GameTaskIndex", "GameTaskIndex2"}};
    for (const auto& [worldOne, ring2] : once) {
        EXPECT_EQ(camp.count(worldOne), 1u) << worldOne;
        EXPECT_EQ(ring.count(ring2), 1u) << ring2;
    }
    // The Ring's own objects, by their identifiers.
    for (const char* key : {"Pines", "Cliffs", "Mill", "Marsh", "Orchard", "Graveyard", "Fort", "Point", "BridgeB2",
                            "Lighthouse", "FactoryWorker3", "FactoryWorker4", "WoodWorker3", "StoneWorker4",
                            "WoodWorker5", "WorkerStorage3", "WorkerStorage4", "WorkerStorage5",
                            "StorageStock3", "StorageStock4", "StorageStock5", "FactoryStock3", "FactoryStock4",
                            "Factory_WoodToPlank_Worker3", "Factory_WoodToPlank_Worker4", "GameTaskRingMakePlanks"})
        EXPECT_EQ(ring.count(key), 1u) << key;
}

}  // namespace
}  // namespace holdout::testing
