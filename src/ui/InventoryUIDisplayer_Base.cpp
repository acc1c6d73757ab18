/*
 * Ties an inventory's change events to a map of entries kept by item name. Entries for the start
 * are made before listening begins; after that each event updates, creates or removes an entry,
 * and growth is passed on to OnCountGrown. Derived classes decide which entries exist and how
 * growth is animated.
 */
#include "ui/InventoryUIDisplayer_Base.h"

#include "inventory/ScriptableInventoryItem.h"

namespace holdout {

void InventoryUIDisplayer_Base::OnStart() {
    CreateAllUIItems();
    Listen();
}

void InventoryUIDisplayer_Base::OnEnable() {
    // Coming back after being disabled: listen again (the first time, OnStart does it).
    if (HasStarted()) Listen();
}

void InventoryUIDisplayer_Base::Listen() {
    // Until the next disable: the subscription ends with it.
    if (Inventory* inv = m_inventory())
        ListenWhileEnabled(inv->ItemValueChangedEvent,
                           Delegate<void(const std::string&, int, int, Node*)>::Bind(
                               this, &InventoryUIDisplayer_Base::OnUpdateValue));
}

InventoryUIItem* InventoryUIDisplayer_Base::EntryOf(const std::string& itemName) const {
    auto it = itemUIs.find(itemName);
    return it != itemUIs.end() ? it->second.Get() : nullptr;
}

void InventoryUIDisplayer_Base::AddItemUI(InventoryUIItem* itemUI) {
    if (!itemUI || !itemUI->InventoryItem()) return;
    const std::string& name = itemUI->InventoryItem()->ItemName();
    // A live entry of this name is kept, while an empty reference left by a destroyed one is
    // replaced.
    if (!EntryOf(name)) itemUIs[name] = Ref<InventoryUIItem>(itemUI);
    Inventory* inv = m_inventory();
    itemUI->OnInit(inv ? inv->GetItemAmount(name) : 0);
}

void InventoryUIDisplayer_Base::RemoveItemUI(InventoryUIItem* itemUI) {
    if (!itemUI) return;
    ScriptableInventoryItem* item = itemUI->InventoryItem();
    // An always-shown item stays in the map, so its next gain finds the same entry instead of
    // creating a second.
    if (item && !item->AlwaysDisplayUI()) itemUIs.erase(item->ItemName());
    itemUI->SetVisibility(false);
}

void InventoryUIDisplayer_Base::OnUpdateValue(const std::string& itemName, int oldValue, int newValue,
                                              Node* originTransform) {
    InventoryUIItem* entry = EntryOf(itemName);
    if (entry)
        entry->OnValueUpdated(oldValue, newValue, originTransform);
    else if (newValue != 0)
        CreateUIItems(itemName);
    // Looked up again because CreateUIItems may have just added it. Going from 0 to 3 without an
    // entry creates one, and 3 > 0 then still counts as growth.
    entry = EntryOf(itemName);
    if (newValue <= 0) {
        if (entry) RemoveItemUI(entry);
        return;
    }
    if (newValue > oldValue && entry && ShouldSendSplashNow()) OnCountGrown(entry, originTransform);
}

}  // namespace holdout
