// A tree: harvested with the axe of its item type, yielding the item's resource (wood).
#pragma once

#include "combat/Damagable_Resource.h"

namespace holdout {

class InventoryItem_NormalTree;

class Damagable_NormalTree : public Damagable_Resource {
public:
    /// Authored: the node's item type.
    InventoryItem_NormalTree* inventoryItem = nullptr;

    TemplateRef<Tool> TargetTool() const override;
    ScriptableInventoryItem* RewardItem() const override;
    ScriptableInventoryItem* Item() const override;

    static void Describe(Schema<Damagable_NormalTree>& s);
};

}  // namespace holdout
