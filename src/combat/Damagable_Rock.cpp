/*
 * Takes the rock's tool, reward and kind from its authored item type, so one field decides all
 * three; without it the tool comes back unset and the others null.
 */
#include "combat/Damagable_Rock.h"

#include "combat/ToolTypes.h"
#include "inventory/InventoryItemTypes.h"

namespace holdout {

TemplateRef<Tool> Damagable_Rock::TargetTool() const {
    return inventoryItem ? TemplateRef<Tool>(inventoryItem->Tool().Get()) : TemplateRef<Tool>();
}

ScriptableInventoryItem* Damagable_Rock::RewardItem() const {
    return inventoryItem ? inventoryItem->ResourceInReturn() : nullptr;
}

ScriptableInventoryItem* Damagable_Rock::Item() const {
    return inventoryItem;
}

void Damagable_Rock::Describe(Schema<Damagable_Rock>& s) {
    s.Base<Damagable_Resource>().Field("inventoryItem", &Damagable_Rock::inventoryItem);
}

}  // namespace holdout
