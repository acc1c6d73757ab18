#include "inventory/PlayerInventory.h"

#include "core/PlayerProvider.h"
#include "core/PlayerResourceCount.h"
#include "inventory/InventoryItemTypes.h"

namespace holdout {

void PlayerInventory::OnCreate() {
    if (playerScriptableInventory) playerScriptableInventory->SetConnectedInventory(this);
    if (playerProvider) playerProvider->SetPlayerInventory(this);
    ListenUntilDestroyed(ItemValueChangedEvent, Delegate<void(const std::string&, int, int, Node*)>::Bind(
                                                    this, &PlayerInventory::OnItemValueChanged));
}

void PlayerInventory::OnStart() {
    // By now the stored inventory and the stored count are both loaded; the inventory is what the player
    // holds, so a count that disagrees with it (a damaged or an older save) follows it.
    const int carried = CarriedCount();
    if (PlayerResourceCount::Value() != carried) PlayerResourceCount::SetValue(carried);
}

void PlayerInventory::OnItemValueChanged(const std::string& itemName, int, int, Node*) {
    // Whatever moved the items (a harvest, a pickup, a kill reward, a death drop, a station, a payer),
    // the count follows here and nowhere else. Before the first frame OnStart settles it once.
    if (HasStarted() && CountsAsCarried(itemName)) PlayerResourceCount::SetValue(CarriedCount());
}

int PlayerInventory::CarriedCount() const {
    int carried = 0;
    for (const auto& [name, count] : InventoryItems())
        if (count > 0 && CountsAsCarried(name)) carried += count;
    return carried;
}

bool PlayerInventory::CountsAsCarried(const std::string& itemName) const {
    const ScriptableInventoryItem* item =
        inventoryItemProvider ? inventoryItemProvider->GetItem(itemName) : nullptr;
    return dynamic_cast<const InventoryItem_Cash*>(item) == nullptr;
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
