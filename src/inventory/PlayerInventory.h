// The player's inventory: the IInventory the rest of the game moves items through, announcing
// every add and remove, and the one place that keeps the carried count (`PlayerResourceCount`) in step
// with what it holds.
#pragma once

#include "inventory/IInventory.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItemProvider.h"
#include "inventory/ScriptableInventory.h"

namespace holdout {

class PlayerProvider;

class PlayerInventory : public Inventory, public IInventory {
public:
    ScriptableInventory* playerScriptableInventory = nullptr;
    PlayerProvider* playerProvider = nullptr;
    InventoryItemProvider* inventoryItemProvider = nullptr;
    /// true after every Add, false after every Remove (also one that changed nothing).
    Action<bool> OnInventoryUpdated;

    void OnCreate() override;
    void OnStart() override;

    /// What counts toward the carrying capacity: every item held except money.
    int CarriedCount() const;
    /// False for money (an item of the cash type in the item provider), true for everything else.
    bool CountsAsCarried(const std::string& itemName) const;

    bool HasItem(const IInventoryItem* item, int& amount) const override;
    void Add(const IInventoryItem* item, int amount, Node* originTransform) override;
    void Remove(const IInventoryItem* item, int amount, Node* originTransform) override;
    int GetItemAmount(const IInventoryItem* item) const override;
    int ItemsCount() const override { return Inventory::ItemsCount(); }
    bool IsPlayer() const override { return true; }
    Node* Transform() const override { return GetNode(); }

    using Inventory::Add;
    using Inventory::GetItemAmount;
    using Inventory::HasItem;
    using Inventory::Remove;

    static void Describe(Schema<PlayerInventory>& s);

private:
    void OnItemValueChanged(const std::string& itemName, int oldValue, int newValue, Node* origin);
};

/// A worker's inventory (also used by stations' holders): no announcements of its own.
class WorkerInventory : public Inventory, public IInventory {
public:
    bool HasItem(const IInventoryItem* item, int& amount) const override {
        amount = 0;
        return item && Inventory::HasItem(item->ItemName(), amount);
    }
    void Add(const IInventoryItem* item, int amount, Node* originTransform) override {
        if (item) Inventory::Add(item->ItemName(), amount, originTransform);
    }
    void Remove(const IInventoryItem* item, int amount, Node* originTransform) override {
        if (item) Inventory::Remove(item->ItemName(), amount, originTransform);
    }
    int GetItemAmount(const IInventoryItem* item) const override {
        return item ? Inventory::GetItemAmount(item->ItemName()) : 0;
    }
    int ItemsCount() const override { return Inventory::ItemsCount(); }
    bool IsPlayer() const override { return false; }
    Node* Transform() const override { return GetNode(); }

    using Inventory::Add;
    using Inventory::GetItemAmount;
    using Inventory::HasItem;
    using Inventory::Remove;

    static void Describe(Schema<WorkerInventory>& s) { s.Base<Inventory>(); }
};

}  // namespace holdout
