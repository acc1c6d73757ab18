// An item type (wood, planks, stone, meat, cash, and the harvestable trees and rocks): shared
// authored data keyed by its id.
#pragma once

#include <string>

#include "inventory/IInventoryItem.h"
#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Action.h"

namespace holdout {

class Sprite;
class ResourcePickup_AutoAbsorb;
class ResourcePickup_TriggerAbsorb;

class ScriptableInventoryItem : public Asset, public IInventoryItem {
public:
    std::string id;
    int availablityLevel = 0;
    int defaultValue = 0;
    int universalPriceValue = 0;
    bool alwaysDisplayUI = false;
    Sprite* icon = nullptr;
    /// The auto-absorb pickup of this item; its graphic is also the item's stack graphic.
    TemplateRef<ResourcePickup_AutoAbsorb> pickupTemplate;
    /// The pickup dropped on the ground.
    TemplateRef<ResourcePickup_TriggerAbsorb> triggerPickupTemplate;
    /// Raised when the item becomes unlocked.
    Action<ScriptableInventoryItem*> ItemUnlockedEvent;

    const std::string& ItemName() const override { return id; }
    int AvailablityLevel() const { return availablityLevel; }
    int DefaultValue() const { return defaultValue; }
    int UniversalPriceValue() const { return universalPriceValue; }
    bool AlwaysDisplayUI() const { return alwaysDisplayUI; }
    Sprite* Icon() const { return icon; }
    const TemplateRef<ResourcePickup_AutoAbsorb>& PickupTemplate() const { return pickupTemplate; }
    const TemplateRef<ResourcePickup_TriggerAbsorb>& TriggerPickupTemplate() const {
        return triggerPickupTemplate;
    }

    /// Persisted under "ItemUnlocked" + id; setting true raises ItemUnlockedEvent.
    bool HasUnlocked() const;
    void SetHasUnlocked(bool unlocked);

    static void Describe(Schema<ScriptableInventoryItem>& s);
};

}  // namespace holdout
