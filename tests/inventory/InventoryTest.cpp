// Inventories count items, ignore removals beyond the count and report every effective change;
// the storing manager keeps them in the store as JSON.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/Prefs.h"
#include "inventory/InventoryItemProvider.h"
#include "inventory/InventoryItemTypes.h"
#include "inventory/InventoryStoringManager.h"
#include "inventory/PlayerInventory.h"
#include "inventory/StackLayout.h"
#include "inventory/StoredInventory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferencesStore.h"

using namespace holdout;

namespace {

using Change = std::tuple<std::string, int, int>;

// Gives each test its own in-memory store and engine, so nothing saved by one test reaches
// another. Members are destroyed in reverse order, so the engine goes before the store. The
// destructor body runs ahead of both and takes the store out of use first.
class InventoryTest : public ::testing::Test {
protected:
    InventoryTest() : store(PreferencesStore::InMemory()) { PreferencesStore::SetActive(store.get()); }
    ~InventoryTest() override { PreferencesStore::SetActive(nullptr); }

    Inventory* MakeInventory() {
        auto* inv = Node::Create("inv")->AddComponent<Inventory>();
        // The listener keeps the name, the old count and the new count and drops the origin node.
        // It captures the fixture, so several inventories made in one test would write to the same
        // list, in the order of their changes.
        inv->ItemValueChangedEvent +=
            [this](const std::string& n, int o, int v, Node*) { changes.emplace_back(n, o, v); };
        return inv;
    }

    std::unique_ptr<PreferencesStore> store;
    Engine engine;
    std::vector<Change> changes;
};

}  // namespace

TEST_F(InventoryTest, AddingZeroCreatesAnEntryButHasItemStaysFalse) {
    Inventory* inv = MakeInventory();
    inv->Add("Wood", 0);
    // Starts at -1 so that the 0 below proves HasItem writes the count even when it returns false.
    // The add of zero is also reported, as a change from 0 to 0.
    int amount = -1;
    EXPECT_FALSE(inv->HasItem("Wood", amount));
    EXPECT_EQ(amount, 0);
    EXPECT_EQ(inv->InventoryItems().size(), 1u);
    EXPECT_EQ(changes, (std::vector<Change>{{"Wood", 0, 0}}));
}

// Removal is all or nothing: taking 6 from 5 leaves 5 rather than 0. Removing an unknown item
// makes no entry for it, which is why one entry remains at the end. Neither refused call is
// reported, so the list holds only 0 to 5 and 5 to 0.
TEST_F(InventoryTest, RemovalBeyondTheCountIsIgnoredAndExactRemovalKeepsTheEntry) {
    Inventory* inv = MakeInventory();
    inv->Add("Wood", 5);
    inv->Remove("Wood", 6);
    inv->Remove("Stone", 1);
    EXPECT_EQ(inv->GetItemAmount("Wood"), 5);
    inv->Remove("Wood", 5);
    int amount = 0;
    EXPECT_FALSE(inv->HasItem("Wood", amount));
    EXPECT_EQ(inv->InventoryItems().size(), 1u);
    EXPECT_EQ(inv->ItemsCount(), 0);
    EXPECT_EQ(changes, (std::vector<Change>{{"Wood", 0, 5}, {"Wood", 5, 0}}));
}

// OnInventoryUpdated carries true for an add and false for a remove. Taking 3 from 2 changes no
// count, yet the false still arrives, so a listener must not read it as proof that something left.
TEST_F(InventoryTest, PlayerInventoryAnnouncesEveryRemoveEvenOneThatChangedNothing) {
    auto* inv = Node::Create("p")->AddComponent<PlayerInventory>();
    InventoryItem_Wood wood;
    wood.id = "Wood";
    std::vector<bool> updates;
    inv->OnInventoryUpdated += [&](bool added) { updates.push_back(added); };
    inv->Add(&wood, 2, nullptr);
    inv->Remove(&wood, 3, nullptr);
    EXPECT_EQ(updates, (std::vector<bool>{true, false}));
    EXPECT_EQ(inv->GetItemAmount(&wood), 2);
}

TEST_F(InventoryTest, ItemUnlockedIsPersistedAsABoolAndOnlyTrueRaisesTheEvent) {
    InventoryItem_Stone stone;
    stone.id = "Stone";
    int raised = 0;
    stone.ItemUnlockedEvent += [&](ScriptableInventoryItem*) { ++raised; };
    stone.SetHasUnlocked(false);
    EXPECT_TRUE(store->HasKey("ItemUnlockedStone"));
    // The fallback of 7 tells a stored 0 apart from a missing key: had nothing been written, this
    // would read 7.
    EXPECT_EQ(store->GetInt("ItemUnlockedStone", 7), 0);
    EXPECT_EQ(raised, 0);
    stone.SetHasUnlocked(true);
    EXPECT_TRUE(stone.HasUnlocked());
    EXPECT_EQ(raised, 1);
}

TEST_F(InventoryTest, StoredInventoryIsAJsonObjectInArrivalOrderWithZeroCounts) {
    Node* n = Node::Create("p");
    // The node stays inactive until the key is set, so that the manager begins its work with the
    // key in place. The other tests that use a storing manager build their nodes in the same
    // order.
    n->SetActive(false);
    auto* inv = n->AddComponent<Inventory>();
    auto* mgr = n->AddComponent<InventoryStoringManager>();
    mgr->inventoryPrefsKey = "Inv";
    n->SetActive(true);
    inv->Add("WoodPlank", 12);
    inv->Add("Wood", 3);
    inv->Remove("Wood", 3);
    // Wood changed last but stays second, because the order is that of first arrival. Its exact
    // removal leaves a zero entry, and that entry is saved too.
    EXPECT_EQ(store->GetString("Inv"), R"({"WoodPlank":12,"Wood":0})");
}

TEST_F(InventoryTest, PlayerFirstStartGetsStartingAmountsAndALaterStartTheStoredCounts) {
    InventoryItem_Wood wood;
    wood.id = "Wood";
    wood.defaultValue = 4;
    InventoryItem_Cash cash;
    cash.id = "Cash";
    InventoryItemProvider provider;
    provider.scriptableItems = {&wood, &cash};
    // Builds the same player twice against one store. The provider and the key are both set before
    // activation, since the first start needs the provider's starting amounts and the later one
    // the stored counts.
    auto makePlayer = [&] {
        Node* n = Node::Create("player");
        n->SetActive(false);
        auto* inv = n->AddComponent<PlayerInventory>();
        inv->inventoryItemProvider = &provider;
        auto* mgr = n->AddComponent<PlayerInventoryStoringManager>();
        mgr->inventoryPrefsKey = "PlayerInventory";
        n->SetActive(true);
        return inv;
    };
    PlayerInventory* first = makePlayer();
    EXPECT_EQ(first->GetItemAmount(&wood), 4);
    first->Add(&cash, 9, nullptr);
    Destroy(first->GetNode());
    // Destroy only marks the node. The flush removes it now, so the first player is gone before a
    // second one with the same key is made.
    engine.FlushDestroys();

    std::vector<Change> loaded;
    PlayerInventory* second = makePlayer();
    // The starting amount is not granted again: 4 stored plus another 4 would read 8. With the 9
    // cash the total is 13.
    EXPECT_EQ(second->GetItemAmount(&wood), 4);
    EXPECT_EQ(second->GetItemAmount(&cash), 9);
    EXPECT_EQ(second->ItemsCount(), 13);
    (void)loaded;
}

// The restore re-adds the items one by one; a save after each would store a map missing the rest (a crash
// there loses them). The stored text stays exactly as it was until the inventory really changes.
TEST_F(InventoryTest, RestoringTheStoredCountsWritesNothing) {
    // The spaces in this text matter. A save writes compact JSON, so even one that stored the same
    // counts would change the text and fail the comparison after the restore.
    const std::string stored = R"({ "Cash": 40, "Wood": 3, "Stone": 0 })";
    ASSERT_TRUE(store->SetString("Inv", stored));
    Node* n = Node::Create("p");
    n->SetActive(false);
    auto* inv = n->AddComponent<Inventory>();
    n->AddComponent<InventoryStoringManager>()->inventoryPrefsKey = "Inv";
    n->SetActive(true);
    EXPECT_EQ(inv->GetItemAmount("Cash"), 40);
    EXPECT_EQ(inv->GetItemAmount("Wood"), 3);
    EXPECT_EQ(store->GetString("Inv"), stored);
    inv->Add("Wood", 1);
    EXPECT_EQ(store->GetString("Inv"), R"({"Cash":40,"Wood":4,"Stone":0})");
}

// A stock kept under a former key is read from it once, when the new key is absent; from then on the
// new key is the one read and written, and the old one is left as it was.
TEST_F(InventoryTest, CountsUnderTheFormerKeyMoveToTheNewKeyOnce) {
    ASSERT_TRUE(store->SetString("WorkerStorageStock1", R"({"Wood":7})"));
    auto makeStock = [] {
        Node* n = Node::Create("storage");
        n->SetActive(false);
        auto* inv = n->AddComponent<Inventory>();
        auto* mgr = n->AddComponent<InventoryStoringManager>();
        mgr->inventoryPrefsKey = "StorageStock1";
        mgr->oldPrefsKey = "WorkerStorageStock1";
        n->SetActive(true);
        return inv;
    };
    Inventory* first = makeStock();
    EXPECT_EQ(first->GetItemAmount("Wood"), 7);
    // Unlike a plain restore, the move to the new key is written at once, before the inventory has
    // changed.
    EXPECT_EQ(store->GetString("StorageStock1"), R"({"Wood":7})");
    // Makes the two keys differ, 5 under the new and 7 under the old, so the second stock shows
    // which of them it was read from.
    first->Remove("Wood", 2);
    Destroy(first->GetNode());
    engine.FlushDestroys();

    Inventory* second = makeStock();
    EXPECT_EQ(second->GetItemAmount("Wood"), 5) << "read from the new key, not the old one again";
    EXPECT_EQ(store->GetString("WorkerStorageStock1"), R"({"Wood":7})");
}

TEST_F(InventoryTest, GridSlotsRunAlongColumnsThenRowsThenLayers) {
    Node* n = Node::Create("grid");
    auto* grid = n->AddComponent<StackLayoutHandler>();
    grid->rows = 2;
    grid->cols = 3;
    grid->cellsSpace = glm::vec3(0.f);
    // With 2 rows of 3 columns a layer holds 6 slots. Slot 5 is layer 0, row 1, column 2, hence
    // (1, 0, 0.5). Slot 6 starts layer 1 at row 0, column 0, hence (-1, 1, -0.5).
    struct Case {
        int slot;
        glm::vec3 expected;
    };
    // Unit cells: columns centred on x (-1, 0, 1), rows on z (-0.5, 0.5), layers up from y = 0.
    for (const Case& c : {Case{0, {-1, 0, -0.5f}}, Case{2, {1, 0, -0.5f}}, Case{3, {-1, 0, 0.5f}},
                          Case{5, {1, 0, 0.5f}}, Case{6, {-1, 1, -0.5f}}}) {
        glm::vec3 p = grid->IndexToWorldPosition(c.slot).position;
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << "slot " << c.slot;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << "slot " << c.slot;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << "slot " << c.slot;
    }
}

TEST_F(InventoryTest, RemovingAnyItemFreesTheLastSlotIndexUntilTheGridIsRepacked) {
    auto* grid = Node::Create("grid")->AddComponent<StackLayoutHandler>();
    // One cell per layer, so an item's height equals its slot number and the y checks below read
    // the slot directly.
    grid->rows = 1;
    grid->cols = 1;
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    Node* c = Node::Create("c");
    grid->AddObject(a);
    grid->AddObject(b);
    grid->RemoveObject(a, false);
    EXPECT_EQ(grid->LastIndex(), 1);
    // The next item gets slot 1, where b still lies until a re-pack moves b down to slot 0.
    EXPECT_NEAR(grid->AddObject(c).position.y, 1.f, 1e-5f);
    grid->UpdateAllGridData();
    EXPECT_NEAR(b->Position().y, 0.f, 1e-5f);
    EXPECT_NEAR(c->Position().y, 1.f, 1e-5f);
    grid->RemoveObject(Node::Create("stranger"), false);
    EXPECT_EQ(grid->LastIndex(), 1);
}

namespace {

// One damaged text and what must survive of it. The loaded list is compared as a whole with the
// inventory's items, so its order counts as well as its amounts.
struct DamagedText {
    const char* name;
    const char* stored;
    std::vector<std::pair<std::string, int>> loaded;  ///< what the inventory holds after the load
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamagedText. Without it a failure would print the struct's raw bytes instead of the case name.
void PrintTo(const DamagedText& c, std::ostream* os) {
    *os << c.name;
}

// A bad count costs only its own item, and those after it are still read. A negative count becomes
// an entry of 0, while 3000000000, above the int limit of 2147483647, is dropped rather than
// clamped. A text cut off after a whole number keeps that number, but a cut inside a name loses
// the item.
const DamagedText kDamaged[] = {
    {"CutShort", R"({"Wood": 3, "Stone": 12)", {{"Wood", 3}, {"Stone", 12}}},
    {"CutShortInsideAName", R"({"Wood": 3, "Sto)", {{"Wood", 3}}},
    {"HugeCount", R"({"Wood": 3, "Stone": 1e99, "Cash": 7})", {{"Wood", 3}, {"Cash", 7}}},
    {"NegativeCount", R"({"Cash": -5, "Wood": 2})", {{"Cash", 0}, {"Wood", 2}}},
    {"CountBeyondAnInt", R"({"Cash": 3000000000, "Wood": 2})", {{"Wood", 2}}},
    {"TextCount", R"({"Cash": "many", "Wood": 2})", {{"Wood", 2}}},
    {"NestedCount", R"({"Cash": {"a": 1}, "Wood": 2})", {{"Wood", 2}}},
    {"NotAnObject", R"([1, 2, 3])", {}},
    {"NotJson", "garbage", {}},
};

// The parameter interface is added to the existing fixture, so every case runs with a fresh store
// and engine.
class DamagedStoredInventory : public InventoryTest, public ::testing::WithParamInterface<DamagedText> {};

}  // namespace

// A damaged stored value is read item by item, kept aside as it was, and only then overwritten by saves.
TEST_P(DamagedStoredInventory, IsReadItemByItemAndKeptAside) {
    const DamagedText& c = GetParam();
    ASSERT_TRUE(store->SetString("Inv", c.stored));
    Node* n = Node::Create("p");
    n->SetActive(false);
    auto* inv = n->AddComponent<Inventory>();
    auto* mgr = n->AddComponent<InventoryStoringManager>();
    mgr->inventoryPrefsKey = "Inv";
    n->SetActive(true);

    EXPECT_EQ(inv->InventoryItems(), c.loaded);
    EXPECT_EQ(store->GetString("Inv.damaged"), c.stored);
    // Forces a save over the damaged text. The copy set aside must come through it unchanged.
    inv->Add("Wood", 1);
    EXPECT_EQ(store->GetString("Inv.damaged"), c.stored);
    // The save after the load writes what was read, soundly.
    const StoredInventory saved = StoredInventory::Read(store->GetString("Inv"));
    EXPECT_FALSE(saved.Damaged());
    EXPECT_EQ(saved.counts, inv->InventoryItems());
}

// The case name becomes part of the test's name, so names in the table must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoredInventory, ::testing::ValuesIn(kDamaged),
                         [](const ::testing::TestParamInfo<DamagedText>& info) {
                             return std::string(info.param.name);
                         });

// The first text set aside is never overwritten. With "Inv.damaged" already taken, the new one
// goes to "Inv.damaged-2".
TEST_F(InventoryTest, ASecondDamagedTextIsKeptBesideTheFirst) {
    ASSERT_TRUE(store->SetString("Inv.damaged", "{\"old\""));
    ASSERT_TRUE(store->SetString("Inv", "{\"Wood\": 1"));
    Node* n = Node::Create("p");
    n->SetActive(false);
    n->AddComponent<Inventory>();
    n->AddComponent<InventoryStoringManager>()->inventoryPrefsKey = "Inv";
    n->SetActive(true);
    EXPECT_EQ(store->GetString("Inv.damaged"), "{\"old\"");
    EXPECT_EQ(store->GetString("Inv.damaged-2"), "{\"Wood\": 1");
}
