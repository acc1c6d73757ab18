/*
 * Reports rises of one item's count in the player's inventory as task actions; without an
 * inventory it hears nothing. Items held before the task became current don't count, as
 * AlreadyDone keeps its default of 0.
 */
#include "tasks/TaskBinder_ItemCollected.h"

namespace holdout {

void TaskBinder_ItemCollected::OnStart() {
    TaskBinder::OnStart();
    Inventory* inventory = playerInventory ? playerInventory->ConnectedInventory() : nullptr;
    if (inventory)
        ListenUntilDestroyed(inventory->ItemValueChangedEvent,
                             Delegate<void(const std::string&, int, int, Node*)>::Bind(
                                 this, &TaskBinder_ItemCollected::OnItemValueChanged));
}

void TaskBinder_ItemCollected::OnItemValueChanged(const std::string& itemName, int oldValue, int newValue,
                                                  Node* /*origin*/) {
    // A change from 3 to 7 reports 4, while spending items never takes progress back.
    if (item && itemName == item->ItemName() && newValue > oldValue) OnTaskActionDone(newValue - oldValue);
}

void TaskBinder_ItemCollected::Describe(Schema<TaskBinder_ItemCollected>& s) {
    s.Base<TaskBinder>()
        .Field("item", &TaskBinder_ItemCollected::item)
        .Field("playerInventory", &TaskBinder_ItemCollected::playerInventory);
}

}  // namespace holdout
