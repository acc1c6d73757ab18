// The auto-absorb pickup of an item type: one per rewarded item; the reward is credited with
// AddToInventory when it spawns, so collecting it only hides it.
#pragma once

#include "pickups/PickUp_AutoAbsorb.h"
#include "pickups/ResourcePickup.h"

namespace holdout {

class ResourcePickup_AutoAbsorb : public ResourcePickup<ResourcePickup_AutoAbsorb, PickUp_AutoAbsorb> {
public:
    /// Adds `value` of the item to `targetInventory` (nothing when it is null or value <= 0).
    void AddToInventory(IInventory* targetInventory, Node* pickedTr);
};

}  // namespace holdout
