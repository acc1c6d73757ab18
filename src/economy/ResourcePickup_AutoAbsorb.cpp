/*
 * Takes pickups of an item type from a template and credits their items to an inventory. Creating
 * and crediting are separate calls: Create adds no items by itself.
 */
#include "economy/ResourcePickup_AutoAbsorb.h"

#include "economy/PickupTaking.h"
#include "inventory/IInventory.h"
#include "inventory/ScriptableInventoryItem.h"

namespace holdout {

ResourcePickup_AutoAbsorb* ResourcePickup_AutoAbsorb::Create(
    const TemplateRef<ResourcePickup_AutoAbsorb>& tmpl, IInventory* inventory, bool isPlayer, float radius) {
    auto* pickup = TakePickup(tmpl);
    // Initial runs only on a pickup that was really obtained; otherwise the caller gets the null
    // back.
    if (pickup) pickup->Initial(inventory, isPlayer, radius);
    return pickup;
}

void ResourcePickup_AutoAbsorb::AddToInventory(IInventory* targetInventory, Node* pickedTr) {
    // A pickup without an item type credits nothing, just like one without a positive value.
    if (!targetInventory || value <= 0 || !inventoryItem) return;
    targetInventory->Add(inventoryItem, value, pickedTr);
}

void ResourcePickup_AutoAbsorb::Describe(Schema<ResourcePickup_AutoAbsorb>& s) {
    s.Base<PickUp_AutoAbsorb>()
        .Field("inventoryItem", &ResourcePickup_AutoAbsorb::inventoryItem)
        .Field("value", &ResourcePickup_AutoAbsorb::value);
}

}  // namespace holdout
