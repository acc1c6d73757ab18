/*
 * Answers the questions a resource node leaves open (tool, reward, own kind) from one authored
 * item type; while that is null, the tool is unset and the other two are null.
 */
#include "combat/Damagable_NormalTree.h"

#include "combat/ToolTypes.h"
#include "inventory/InventoryItemTypes.h"

namespace holdout {

TemplateRef<Tool> Damagable_NormalTree::TargetTool() const {
    return inventoryItem ? TemplateRef<Tool>(inventoryItem->Tool().Get()) : TemplateRef<Tool>();
}

ScriptableInventoryItem* Damagable_NormalTree::RewardItem() const {
    return inventoryItem ? inventoryItem->ResourceInReturn() : nullptr;
}

ScriptableInventoryItem* Damagable_NormalTree::Item() const {
    return inventoryItem;
}

void Damagable_NormalTree::Describe(Schema<Damagable_NormalTree>& s) {
    s.Base<Damagable_Resource>().Field("inventoryItem", &Damagable_NormalTree::inventoryItem);
}

}  // namespace holdout
