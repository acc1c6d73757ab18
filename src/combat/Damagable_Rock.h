// A rock: harvested with the pickaxe of its item type, yielding the item's resource (stone).
#pragma once

#include "combat/Damagable_Resource.h"

namespace holdout {

class InventoryItem_Rock;

class Damagable_Rock : public Damagable_Resource {
public:
    /// Authored: the node's item type.
    InventoryItem_Rock* inventoryItem = nullptr;

    TemplateRef<Tool> TargetTool() const override;
    ScriptableInventoryItem* RewardItem() const override;
    ScriptableInventoryItem* Item() const override;

    static void Describe(Schema<Damagable_Rock>& s);
};

}  // namespace holdout
