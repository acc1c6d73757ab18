// The game's own data assets for values and events load, with the world's starting values.
#include "CoreTestSupport.h"
#include "core/GameEventsManager.h"
#include "core/GameResourceManager.h"

namespace holdout::testing {
namespace {

// Looks up the game's own value and event assets by key and checks that they exist and carry the
// expected defaults and flags. SetUp opens the game and keeps a pointer to its asset database,
// which the tests only read. Tables of keys drive the loops, and the key or name is added to a
// failure so that the asset at fault can be told.
class AuthoredDataTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        Open();
        db = &Assets();
    }
    AssetDatabase* db = nullptr;
};

TEST_F(AuthoredDataTest, EveryValueStartsAtTheWorldsStartingValue) {
    struct IntCase {
        const char* key;
        int expected;
    };
    // These values share one asset type and fit a table; speed, the machine gun condition and the
    // workers' list have types of their own and follow the loop.
    const IntCase ints[] = {{"values/Cash", 0},
                            {"values/LevelNumber", 1},
                            {"values/WorldNumber", 1},
                            {"values/PlayerMaxCapacity", 30},
                            {"values/PlayerResourceCount", 0}};
    for (const IntCase& c : ints) {
        auto* v = db->Get<GameResource<int>>(c.key);
        // A missing asset ends the test, since the next line dereferences it; a wrong value is
        // only recorded and the loop goes on.
        ASSERT_NE(v, nullptr) << c.key;
        EXPECT_EQ(v->defaultValue, c.expected) << c.key;
    }
    ASSERT_NE(db->Get<PlayerSpeed>("values/PlayerSpeed"), nullptr);
    EXPECT_FLOAT_EQ(db->Get<PlayerSpeed>("values/PlayerSpeed")->defaultValue, 6.f);
    ASSERT_NE(db->Get<SpawnMachineGunCondition>("values/SpawnMachineGunCondition"), nullptr);
    // The far bank offers the machine gun, so a fresh game may spawn it.
    EXPECT_TRUE(db->Get<SpawnMachineGunCondition>("values/SpawnMachineGunCondition")->defaultValue);
    EXPECT_NE(db->Get<WorkersDamagablesList>("values/WorkersDamagablesList"), nullptr);
}

TEST_F(AuthoredDataTest, EveryEventHasItsAssetAndOnlyTheStartEventRunsOnce) {
    const char* names[] = {"GameStartEvent",           "AfterLevelUpActionEvent",    "FactoryUnlockEvent",
                           "PartShelterReqStuffEvent", "PlayerDamageEvent",          "PlayerFootStepEvent",
                           "PlayerStartDamageEvent",   "ShelterDemandProvidedEvent", "SurvivorSavedEvent",
                           "ZombieTouchedShieldEvent"};
    for (const char* name : names) {
        auto* e = db->Get<GameEventBase>(std::string("events/") + name);
        ASSERT_NE(e, nullptr) << name;
        // The expected flag comes from the name: true for GameStartEvent, false for the other
        // nine. Converting to std::string makes this compare text, not pointers.
        EXPECT_EQ(e->runOnce(), std::string(name) == "GameStartEvent") << name;
    }
}

}  // namespace
}  // namespace holdout::testing
