/*
 * Subscribes at start to the connected inventory's value changes and answers a change of the
 * chosen item with at most one sound.
 */
#include "services/InventoryItemAudio.h"

#include "inventory/ScriptableInventory.h"
#include "inventory/ScriptableInventoryItem.h"
#include "services/HyperAudioEvent.h"

namespace holdout {

void InventoryItemAudio::OnStart() {
    Inventory* connected = inventory ? inventory->ConnectedInventory() : nullptr;
    if (!connected || !item) return;
    ListenUntilDestroyed(
        connected->ItemValueChangedEvent,
        Delegate<void(const std::string&, int, int, Node*)>::Bind(this, &InventoryItemAudio::OnItemChanged));
}

void InventoryItemAudio::OnItemChanged(const std::string& itemName, int oldValue, int newValue, Node*) {
    // The subscription lasts until the component is destroyed, so changes also arrive while it is
    // disabled and have to be dropped here.
    if (!IsActiveAndEnabled() || !item || itemName != item->ItemName()) return;
    // From 3 to 5 plays riseAudio, from 5 to 3 fallAudio; equal counts play nothing.
    HyperAudioEvent* audio = newValue > oldValue ? riseAudio : newValue < oldValue ? fallAudio : nullptr;
    if (audio) audio->PlayClip();
}

void InventoryItemAudio::Describe(Schema<InventoryItemAudio>& s) {
    s.Field("inventory", &InventoryItemAudio::inventory)
        .Field("item", &InventoryItemAudio::item)
        .Field("riseAudio", &InventoryItemAudio::riseAudio)
        .Field("fallAudio", &InventoryItemAudio::fallAudio);
}

}  // namespace holdout
