/*
 * Hands over a ground pickup's items when it is collected.
 */
#include "pickups/ResourcePickup_TriggerAbsorb.h"

#include "inventory/IInventory.h"
#include "inventory/ScriptableInventoryItem.h"

namespace holdout {

void ResourcePickup_TriggerAbsorb::OnPickedUp(IInventory* targetInventory, Node* pickedTr, bool picked) {
    // Tested before the base call, so a pickup already marked as taken neither repeats the base
    // step nor adds its items twice.
    if (hasPickedUp) return;
    PickUp_TriggerAbsorb::OnPickedUp(targetInventory, pickedTr, picked);
    if (!targetInventory || value <= 0 || !inventoryItem) return;
    targetInventory->Add(inventoryItem, value, pickedTr);
}

}  // namespace holdout
