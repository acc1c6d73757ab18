// The payload both resource pickups carry, an item type and how many of it, and how one is taken
// from its pool. Self is the pickup class, Kind the pickup kind it builds on.
#pragma once

#include "pickups/PickupTaking.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"

namespace holdout {

class IInventory;
class ScriptableInventoryItem;

template <class Self, class Kind>
class ResourcePickup : public Kind {
public:
    ScriptableInventoryItem* inventoryItem = nullptr;
    /// Items per pickup.
    int value = 1;

    ScriptableInventoryItem* InventoryItem() const { return inventoryItem; }

    /// An activated pickup from the template's pool, initialised; null without a template.
    static Self* Create(const TemplateRef<Self>& tmpl, IInventory* inventory, bool isPlayer, float radius) {
        Self* pickup = TakePickup(tmpl);
        if (pickup) pickup->Initial(inventory, isPlayer, radius);
        return pickup;
    }

    /// The authored fields: the pickup kind's, then the payload.
    static void Describe(Schema<Self>& s) {
        s.template Base<Kind>()
            .Field("inventoryItem", &ResourcePickup::inventoryItem)
            .Field("value", &ResourcePickup::value);
    }
};

}  // namespace holdout
