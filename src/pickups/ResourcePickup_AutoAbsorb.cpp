/*
 * Credits a pickup's payload straight to an inventory; nothing marks the pickup as spent, so each
 * further call adds the items again.
 */
#include "pickups/ResourcePickup_AutoAbsorb.h"

#include "inventory/IInventory.h"
#include "inventory/ScriptableInventoryItem.h"

namespace holdout {

void ResourcePickup_AutoAbsorb::AddToInventory(IInventory* targetInventory, Node* pickedTr) {
    if (!targetInventory || value <= 0 || !inventoryItem) return;
    targetInventory->Add(inventoryItem, value, pickedTr);
}

}  // namespace holdout
