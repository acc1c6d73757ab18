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
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferencesStore.h"

using namespace holdout;

namespace {

using Change = std::tuple<std::string, int, int>;

class InventoryTest : public ::testing::Test {
protected:
    InventoryTest() : store(PreferencesStore::InMemory()) { PreferencesStore::SetActive(store.get()); }
    ~InventoryTest() override { PreferencesStore::SetActive(nullptr); }

    Inventory* MakeInventory() {
        auto* inv = Node::Create("inv")->AddComponent<Inventory>();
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
    int amount = -1;
    EXPECT_FALSE(inv->HasItem("Wood", amount));
    EXPECT_EQ(amount, 0);
    EXPECT_EQ(inv->InventoryItems().size(), 1u);
    EXPECT_EQ(changes, (std::vector<Change>{{"Wood", 0, 0}}));
}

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
    EXPECT_EQ(store->GetInt("ItemUnlockedStone", 7), 0);
    EXPECT_EQ(raised, 0);
    stone.SetHasUnlocked(true);
    EXPECT_TRUE(stone.HasUnlocked());
    EXPECT_EQ(raised, 1);
}

TEST_F(InventoryTest, StoredInventoryIsAJsonObjectInArrivalOrderWithZeroCounts) {
    Node* n = Node::Create("p");
    n->SetActive(false);
    auto* inv = n->AddComponent<Inventory>();
    auto* mgr = n->AddComponent<InventoryStoringManager>();
    mgr->inventoryPrefsKey = "Inv";
    n->SetActive(true);
    inv->Add("WoodPlank", 12);
    inv->Add("Wood", 3);
    inv->Remove("Wood", 3);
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
    engine.FlushDestroys();

    std::vector<Change> loaded;
    PlayerInventory* second = makePlayer();
    EXPECT_EQ(second->GetItemAmount(&wood), 4);
    EXPECT_EQ(second->GetItemAmount(&cash), 9);
    EXPECT_EQ(second->ItemsCount(), 13);
    (void)loaded;
}

TEST_F(InventoryTest, GridSlotsRunAlongColumnsThenRowsThenLayers) {
    Node* n = Node::Create("grid");
    auto* grid = n->AddComponent<StackLayoutHandler>();
    grid->rows = 2;
    grid->cols = 3;
    grid->cellsSpace = glm::vec3(0.f);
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
