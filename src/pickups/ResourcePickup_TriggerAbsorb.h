// The pickup of an item type dropped on the ground: its items are added only when a collector
// takes it.
#pragma once

#include "pickups/PickUp_TriggerAbsorb.h"
#include "pickups/ResourcePickup.h"

namespace holdout {

class ResourcePickup_TriggerAbsorb
    : public ResourcePickup<ResourcePickup_TriggerAbsorb, PickUp_TriggerAbsorb> {
public:
    int Value() const { return value; }
    void SetValue(int v) { value = v; }

    /// Collection: the base, then `value` of the item added to `targetInventory` from `pickedTr`.
    void OnPickedUp(IInventory* targetInventory, Node* pickedTr, bool playerPicked) override;
};

}  // namespace holdout
