// The preferences-store rules and the persisted values: loading, saving on every set, the
// notifications, and what the scene's manager does when it is created and destroyed.
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/GameResourceManager.h"
#include "core/Prefs.h"
#include "support/TargetStandIn.h"

namespace holdout::testing {
namespace {

// When `written` is false the key is left out of the store and `stored` is ignored, so the row
// tests the default alone.
struct BoolCase {
    const char* name;
    bool written;  // whether the key holds `stored`
    int stored;
    bool defaultValue;
    bool expected;
};

// The default counts only while the key is absent. Once a number is stored, anything but 1 reads
// as false, so 2 and -1 give false even with a default of true.
TEST(Prefs, ABoolIsTheIntOneOrZeroAndReadsTrueExactlyWhenTheIntIsOne) {
    const BoolCase cases[] = {
        {"one", true, 1, false, true},
        {"zero, default true", true, 0, true, false},
        {"two", true, 2, true, false},
        {"minus one", true, -1, true, false},
        {"absent, default true", false, 0, true, true},
        {"absent, default false", false, 0, false, false},
    };
    for (const BoolCase& c : cases) {
        // Each row gets a new store, otherwise the "absent" rows would find the Flag key left by
        // an earlier row.
        auto store = PreferencesStore::InMemory();
        PreferencesStore::SetActive(store.get());
        if (c.written) store->SetInt("Flag", c.stored);
        EXPECT_EQ(Prefs::GetBool("Flag", c.defaultValue), c.expected) << c.name;
        // SetActive was given a raw pointer to a store owned by this loop pass, so it must be
        // cleared before the store is destroyed.
        PreferencesStore::SetActive(nullptr);
    }
}

TEST(Prefs, WritingABoolStoresOneOrZeroAndReportsSuccess) {
    auto store = PreferencesStore::InMemory();
    PreferencesStore::SetActive(store.get());
    EXPECT_TRUE(Prefs::SetBool("On", true));
    EXPECT_TRUE(Prefs::SetBool("Off", false));
    // The fallback of -5 can be neither 1 nor 0, so a key that was never written cannot pass for a
    // stored bool.
    EXPECT_EQ(store->GetInt("On", -5), 1);
    EXPECT_EQ(store->GetInt("Off", -5), 0);
    // With a default of true, the false can only come from the stored 0.
    EXPECT_FALSE(Prefs::GetBool("Off", true));
    PreferencesStore::SetActive(nullptr);
}

// These strings are the names that saved progress is found under, so a change in how the parts are
// joined would leave existing entries unread. A negative number keeps its sign, as in the -1 case.
TEST(Prefs, PerObjectKeysAreConcatenatedWithoutSeparator) {
    EXPECT_EQ(Prefs::Key("ItemUnlocked", "Wood"), "ItemUnlockedWood");
    EXPECT_EQ(Prefs::Key("Factory_WoodToPlank", 2), "Factory_WoodToPlank2");
    EXPECT_EQ(Prefs::Key("Factory_WoodToPlank_Worker", -1), "Factory_WoodToPlank_Worker-1");
    EXPECT_EQ(Prefs::Key("GameTask", "collectWood", "ActionDoneCount"), "GameTaskcollectWoodActionDoneCount");
}

// Tests that need saved data fill the store between Open() and Load(), so that it is in place when
// the scene's manager initialises the values.
class GameResourceTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        WriteManagedScenes();
    }
};

// The store is empty here, so the numbers come from the defaultValue entries in data/values. The
// workers list has no default and starts out empty.
TEST_F(GameResourceTest, AFreshInstallReadsEveryValueFromItsAuthoredDefault) {
    Open();
    Load("World");
    EXPECT_EQ(Cash::Value(), 0);
    EXPECT_EQ(LevelNumber::Value(), 1);
    EXPECT_EQ(WorldNumber::Value(), 1);
    EXPECT_EQ(PlayerMaxCapacity::Value(), 30);
    EXPECT_EQ(PlayerResourceCount::Value(), 0);
    EXPECT_FLOAT_EQ(PlayerSpeed::Value(), 6.f);
    EXPECT_FALSE(SpawnMachineGunCondition::Value());
    EXPECT_TRUE(WorkersDamagablesList::Value().empty());
    // Loading writes nothing.
    EXPECT_FALSE(store().HasKey("LN"));
}

// The reader is a plain function pointer, so the lambdas in the table must not capture anything.
struct StoredCase {
    const char* key;
    int stored;
    int (*read)();
};

TEST_F(GameResourceTest, StoredValuesWinOverTheDefaultsUnderTheirKeys) {
    const StoredCase cases[] = {
        {"PlayerMoney", 120, [] { return Cash::Value(); }},
        {"LN", 4, [] { return LevelNumber::Value(); }},
        {"WN", 2, [] { return WorldNumber::Value(); }},
        {"PlayerMaxCapacity", 45, [] { return PlayerMaxCapacity::Value(); }},
        {"PlayerResourceCount", 12, [] { return PlayerResourceCount::Value(); }},
    };
    Open();
    for (const StoredCase& c : cases) store().SetInt(c.key, c.stored);
    store().SetFloat("PlayerSpeed", 7.5f);
    // The bool is stored as an int under a key that differs from its type name, and 1 overrides
    // the authored default of false.
    store().SetInt("CanSpawnMachineGun", 1);
    Load("World");
    for (const StoredCase& c : cases) EXPECT_EQ(c.read(), c.stored) << c.key;
    EXPECT_FLOAT_EQ(PlayerSpeed::Value(), 7.5f);
    EXPECT_TRUE(SpawnMachineGunCondition::Value());
}

TEST_F(GameResourceTest, ADefaultOfTheWrongKindFailsToLoadNamingTheFileAndThePath) {
    // Replaces the file from SetUp with one whose default is a string where the value needs an
    // int.
    Write("data/values/LevelNumber.json", R"({"type": "LevelNumber", "defaultValue": "one"})");
    Open();
    EXPECT_EQ(db().Load("values/LevelNumber"), nullptr);
    // This check has to stop the test, because calling front() on an empty error list is
    // undefined.
    ASSERT_FALSE(db().Errors().empty());
    // The message must hold the file's path followed by the JSON path of the bad member, so that
    // an author can find the entry.
    EXPECT_NE(db().Errors().front().find("data/values/LevelNumber.json: /defaultValue"), std::string::npos)
        << db().Errors().front();
}

TEST_F(GameResourceTest, EverySetSavesThenNotifiesEvenWhenTheValueIsUnchanged) {
    Open();
    Load("World");
    std::vector<int> heard;
    std::vector<int> storedWhenHeard;
    LevelNumber::Register([&](int level) {
        heard.push_back(level);
        // Reading the store inside the callback pins the order. If listeners were called before
        // the save, this would record -1 for the first set and 99 for the second.
        storedWhenHeard.push_back(store().GetInt("LN", -1));
    });
    LevelNumber::SetValue(3);
    // Overwriting the key behind the value's back shows that the next, unchanged, set writes again.
    store().SetInt("LN", 99);
    // Setting an equal value is not skipped: the listener hears 3 again and the stored 99 is
    // replaced by 3.
    LevelNumber::SetValue(3);
    EXPECT_EQ(heard, (std::vector<int>{3, 3}));
    EXPECT_EQ(storedWhenHeard, (std::vector<int>{3, 3}));
    EXPECT_EQ(store().GetInt("LN", -1), 3);
}

TEST_F(GameResourceTest, ABoolValueWrittenFalseReadsFalseEvenWithADefaultOfTrue) {
    Write("data/values/SpawnMachineGunCondition.json",
          R"({"type": "SpawnMachineGunCondition", "defaultValue": true})");
    Open();
    Load("World");
    EXPECT_TRUE(SpawnMachineGunCondition::Value());
    SpawnMachineGunCondition::SetValue(false);
    EXPECT_EQ(store().GetInt("CanSpawnMachineGun", -1), 0);
    // The reload makes the value start again from the store, where the written 0 must win over the
    // default of true.
    Load("World");
    EXPECT_FALSE(SpawnMachineGunCondition::Value());
}

TEST_F(GameResourceTest, TheFullNotificationIsRaisedOnEverySaveWhileTheCountIsAtOrAboveCapacity) {
    Open();
    Load("World");
    int full = 0;
    PlayerResourceCount::OnResourceGetFull.Add([&] { ++full; });
    struct Case {
        int count;
        int expectedFull;
    };
    // The capacity is the authored 30. A count of 29 raises nothing, both saves of 30 raise it, 31
    // raises it a third time, and 0 leaves the total at 3. The notification follows each save at
    // or above the limit, not just the step across it.
    const Case cases[] = {{29, 0}, {30, 1}, {30, 2}, {31, 3}, {0, 3}};
    for (const Case& s : cases) {
        PlayerResourceCount::SetValue(s.count);
        EXPECT_EQ(full, s.expectedFull) << "count " << s.count;
        EXPECT_EQ(PlayerResourceCount::IsResourceFull(), s.count >= 30) << "count " << s.count;
    }
}

TEST_F(GameResourceTest, TheCountIsFullWhenItExceedsALoweredCapacity) {
    Open();
    Load("World");
    PlayerResourceCount::SetValue(20);
    EXPECT_FALSE(PlayerResourceCount::IsResourceFull());
    // Fullness is judged against the current capacity: 20 is below 30, but once the limit drops to
    // 10 the same count is full.
    PlayerMaxCapacity::SetValue(10);
    EXPECT_TRUE(PlayerResourceCount::IsResourceFull());
}

TEST_F(GameResourceTest, ListenersAreGoneAfterTheSceneIsReloaded) {
    Open();
    Load("World");
    int heard = 0, full = 0;
    LevelNumber::Register([&](int) { ++heard; });
    // This notification is reached through the type, not through a scene object, so it has to be
    // emptied explicitly when the scene ends.
    PlayerResourceCount::OnResourceGetFull.Add([&] { ++full; });
    Load("World");
    LevelNumber::SetValue(2);
    // A count of 40 is above the capacity of 30, so a surviving listener would have been called
    // here.
    PlayerResourceCount::SetValue(40);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(full, 0);
    // The value itself survived in the store and in memory.
    EXPECT_EQ(LevelNumber::Value(), 2);
}

TEST_F(GameResourceTest, ValuesKeepTheirStoredStateAcrossScenes) {
    Open();
    Load("World");
    LevelNumber::SetValue(5);
    WorldNumber::SetValue(2);
    // Nothing is passed from one scene to the other by the test; the new scene must come up with
    // the values set in World instead of the authored defaults of 1.
    Load("Other");
    EXPECT_EQ(LevelNumber::Value(), 5);
    EXPECT_EQ(WorldNumber::Value(), 2);
}

TEST_F(GameResourceTest, UnregisteringWithANewBindingOfTheSameMethodStopsTheNotifications) {
    struct Listener : Component {
        int heard = 0;
        void OnLevel(int) { ++heard; }
    };
    Open();
    Load("World");
    auto* listener = scene().CreateNode("Listener")->AddComponent<Listener>();
    LevelNumber::Register(Delegate<void(int)>::Bind(listener, &Listener::OnLevel));
    LevelNumber::SetValue(2);
    // The delegate is built anew, so removal has to match on object and method. The listener hears
    // the set to 2 but not the one to 3, which leaves the count at 1.
    LevelNumber::UnRegister(Delegate<void(int)>::Bind(listener, &Listener::OnLevel));
    LevelNumber::SetValue(3);
    EXPECT_EQ(listener->heard, 1);
}

TEST_F(GameResourceTest, TheManagerInitialisesInRankOrderKeepingDeclarationOrderForEqualRanks) {
    Open();
    auto* cash = Asset<Cash>("values/Cash");
    auto* speed = Asset<PlayerSpeed>("values/PlayerSpeed");
    // Ranks are changed before Load because the manager orders its sources when the scene starts.
    // Speed gets -1, cash gets 1 and the others stay at 0.
    cash->SetInitOrder(1);
    speed->SetInitOrder(-1);
    Load("World");
    auto& sources = GameResourceManager::Instance->dataSources;
    std::vector<GameResource<>*> expected = {
        speed,
        Asset<LevelNumber>("values/LevelNumber"),
        Asset<WorldNumber>("values/WorldNumber"),
        Asset<PlayerMaxCapacity>("values/PlayerMaxCapacity"),
        Asset<PlayerResourceCount>("values/PlayerResourceCount"),
        Asset<SpawnMachineGunCondition>("values/SpawnMachineGunCondition"),
        Asset<WorkersDamagablesList>("values/WorkersDamagablesList"),
        cash};
    // Speed comes first and cash last, while the six values of rank 0 keep the order they are
    // declared in. That needs a stable sort.
    EXPECT_EQ(sources, expected);
    EXPECT_EQ(GameResourceManager::FindEventByType(typeid(PlayerSpeed)), speed);
    // The lookup goes by exact type, so a base class such as GameResource<int> finds nothing
    // although values derived from it are in the list.
    EXPECT_EQ(GameResourceManager::FindEventByType(typeid(GameResource<int>)), nullptr);
    // The ranks sit on the asset objects and not in the scene, so they are put back to 0 before
    // the test ends.
    cash->SetInitOrder(0);
    speed->SetInitOrder(0);
}

TEST_F(GameResourceTest, TheManagerClearsItsInstanceWhenDestroyed) {
    Open();
    Load("World");
    ASSERT_TRUE(GameResourceManager::Instance);
    Destroy(Root("Managers"));
    EXPECT_FALSE(GameResourceManager::Instance);
    // With the manager gone, the static lookup must answer null instead of reaching through the
    // old instance.
    EXPECT_EQ(GameResourceManager::FindEventByType(typeid(LevelNumber)), nullptr);
}

// Fell and Revive only raise the target's events. The list is driven by those notifications, so no
// real hit points are needed.
struct Target : TargetStandIn<> {
    void Fell() { zeroHP_.Invoke(this, nullptr); }
    void Revive() override { revive_.Invoke(this); }
};

TEST_F(GameResourceTest, ATargetLeavesTheWorkersListAtZeroHitPointsAndRejoinsWhenRevived) {
    Open();
    Load("World");
    Target tree, rock;
    WorkersDamagablesList::AddDamgable(&tree);
    WorkersDamagablesList::AddDamgable(&rock);
    using List = WorkersDamagablesList::List;
    EXPECT_EQ(WorkersDamagablesList::Value(), (List{&tree, &rock}));
    tree.Fell();
    EXPECT_EQ(WorkersDamagablesList::Value(), (List{&rock}));
    tree.Revive();
    // The list must go on listening to a target it has dropped, or it would miss the revival. A
    // revived target joins at the end, so the order becomes rock, tree.
    EXPECT_EQ(WorkersDamagablesList::Value(), (List{&rock, &tree}));
}

// A target whose scene object is destroyed while it stands must not stay behind as a dangling entry.
struct TreeComponent : Component, Target {};

TEST_F(GameResourceTest, ADestroyedTargetIsNoLongerInTheWorkersList) {
    Open();
    Load("World");
    auto* tree = scene().CreateNode("Tree")->AddComponent<TreeComponent>();
    Target rock;
    WorkersDamagablesList::AddDamgable(tree);
    WorkersDamagablesList::AddDamgable(&rock);
    Destroy(tree->GetNode());
    // Checked before any frame has run: the entry must be gone as soon as the destruction is done.
    EXPECT_EQ(WorkersDamagablesList::Value(), (WorkersDamagablesList::List{&rock}));
    // A full frame follows, so that any work left for later in it cannot bring the entry back.
    Step();
    EXPECT_EQ(WorkersDamagablesList::Value(), (WorkersDamagablesList::List{&rock}));
}

TEST_F(GameResourceTest, TheWorkersListIsEmptyAtTheStartOfEveryScene) {
    Open();
    Load("World");
    // The target is a local that outlives the scene change and never falls, so only the start of
    // the new scene can have removed it.
    Target tree;
    WorkersDamagablesList::AddDamgable(&tree);
    Load("Other");
    EXPECT_TRUE(WorkersDamagablesList::Value().empty());
}

}  // namespace
}  // namespace holdout::testing
