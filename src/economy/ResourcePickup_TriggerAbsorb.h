// The pickup of an item type dropped on the ground: its items are added only when a collector
// takes it.
#pragma once

#include "economy/PickUp_TriggerAbsorb.h"
#include "platform/authoring/Template.h"

namespace holdout {

class ScriptableInventoryItem;

class ResourcePickup_TriggerAbsorb : public PickUp_TriggerAbsorb {
public:
    ScriptableInventoryItem* inventoryItem = nullptr;
    /// Items per pickup.
    int value = 1;

    ScriptableInventoryItem* InventoryItem() const { return inventoryItem; }
    int Value() const { return value; }
    void SetValue(int v) { value = v; }

    /// An activated pickup from the template's pool, initialised; null without a template.
    static ResourcePickup_TriggerAbsorb* Create(const TemplateRef<ResourcePickup_TriggerAbsorb>& tmpl,
                                                IInventory* inventory, bool isPlayer, float radius);
    /// Collection: the base, then `value` of the item added to `targetInventory` from `pickedTr`.
    void OnPickedUp(IInventory* targetInventory, Node* pickedTr, bool playerPicked) override;

    static void Describe(Schema<ResourcePickup_TriggerAbsorb>& s);
};

}  // namespace holdout
