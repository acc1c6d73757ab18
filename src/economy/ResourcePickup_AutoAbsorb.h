// The auto-absorb pickup of an item type: one per rewarded item; the reward is credited with
// AddToInventory when it spawns, so collecting it only hides it.
#pragma once

#include "economy/PickUp_AutoAbsorb.h"
#include "platform/authoring/Template.h"

namespace holdout {

class ScriptableInventoryItem;

class ResourcePickup_AutoAbsorb : public PickUp_AutoAbsorb {
public:
    ScriptableInventoryItem* inventoryItem = nullptr;
    /// Items per pickup.
    int value = 1;

    ScriptableInventoryItem* InventoryItem() const { return inventoryItem; }

    /// An activated pickup from the template's pool, initialised; null without a template.
    static ResourcePickup_AutoAbsorb* Create(const TemplateRef<ResourcePickup_AutoAbsorb>& tmpl,
                                             IInventory* inventory, bool isPlayer, float radius);
    /// Adds `value` of the item to `targetInventory` (nothing when it is null or value <= 0).
    void AddToInventory(IInventory* targetInventory, Node* pickedTr);

    static void Describe(Schema<ResourcePickup_AutoAbsorb>& s);
};

}  // namespace holdout
