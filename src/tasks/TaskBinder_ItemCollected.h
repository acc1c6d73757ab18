// Counts every item of one type that reaches the player's inventory (harvest, pickups, products).
#pragma once

#include <string>

#include "inventory/ScriptableInventory.h"
#include "inventory/ScriptableInventoryItem.h"
#include "tasks/TaskBinder.h"

namespace holdout {

class TaskBinder_ItemCollected : public TaskBinder {
public:
    ScriptableInventoryItem* item = nullptr;
    /// The player's inventory.
    ScriptableInventory* playerInventory = nullptr;

    void OnStart() override;

    static void Describe(Schema<TaskBinder_ItemCollected>& s);

private:
    void OnItemValueChanged(const std::string& itemName, int oldValue, int newValue, Node* origin);
};

}  // namespace holdout
