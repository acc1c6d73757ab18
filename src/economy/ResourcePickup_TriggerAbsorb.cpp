/*
 * Takes item pickups from a template and hands over their items on collection. Create only
 * prepares the pickup; the inventory changes in OnPickedUp.
 */
#include "economy/ResourcePickup_TriggerAbsorb.h"

#include "economy/PickupTaking.h"
#include "inventory/IInventory.h"
#include "inventory/ScriptableInventoryItem.h"

namespace holdout {

ResourcePickup_TriggerAbsorb* ResourcePickup_TriggerAbsorb::Create(
    const TemplateRef<ResourcePickup_TriggerAbsorb>& tmpl, IInventory* inventory, bool isPlayer,
    float radius) {
    auto* pickup = TakePickup(tmpl);
    if (pickup) pickup->Initial(inventory, isPlayer, radius);
    return pickup;
}

void ResourcePickup_TriggerAbsorb::OnPickedUp(IInventory* targetInventory, Node* pickedTr, bool picked) {
    // Checked ahead of the base call, so a pickup already marked as taken cannot add its items
    // again.
    if (hasPickedUp) return;
    PickUp_TriggerAbsorb::OnPickedUp(targetInventory, pickedTr, picked);
    // The base collection has run by now, so a pickup with no inventory, item or positive value is
    // still collected but gives nothing.
    if (!targetInventory || value <= 0 || !inventoryItem) return;
    targetInventory->Add(inventoryItem, value, pickedTr);
}

void ResourcePickup_TriggerAbsorb::Describe(Schema<ResourcePickup_TriggerAbsorb>& s) {
    s.Base<PickUp_TriggerAbsorb>()
        .Field("inventoryItem", &ResourcePickup_TriggerAbsorb::inventoryItem)
        .Field("value", &ResourcePickup_TriggerAbsorb::value);
}

}  // namespace holdout
