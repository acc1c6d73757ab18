#include "inventory/PlayerInventory.h"

#include "core/PlayerProvider.h"

namespace holdout {

void PlayerInventory::OnCreate() {
    if (playerScriptableInventory) playerScriptableInventory->SetConnectedInventory(this);
    if (playerProvider) playerProvider->SetPlayerInventory(this);
}

bool PlayerInventory::HasItem(const IInventoryItem* item, int& amount) const {
    amount = 0;
    return item && Inventory::HasItem(item->ItemName(), amount);
}

void PlayerInventory::Add(const IInventoryItem* item, int amount, Node* originTransform) {
    if (!item) return;
    Inventory::Add(item->ItemName(), amount, originTransform);
    if (OnInventoryUpdated.HasSubscribers()) OnInventoryUpdated.Invoke(true);
}

void PlayerInventory::Remove(const IInventoryItem* item, int amount, Node* originTransform) {
    if (!item) return;
    Inventory::Remove(item->ItemName(), amount, originTransform);
    if (OnInventoryUpdated.HasSubscribers()) OnInventoryUpdated.Invoke(false);
}

int PlayerInventory::GetItemAmount(const IInventoryItem* item) const {
    return item ? Inventory::GetItemAmount(item->ItemName()) : 0;
}

void PlayerInventory::Describe(Schema<PlayerInventory>& s) {
    s.Base<Inventory>()
        .Field("playerScriptableInventory", &PlayerInventory::playerScriptableInventory)
        .Field("playerProvider", &PlayerInventory::playerProvider)
        .Field("inventoryItemProvider", &PlayerInventory::inventoryItemProvider);
}

}  // namespace holdout
