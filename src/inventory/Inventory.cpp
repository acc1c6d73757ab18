/*
 * Keeps item counts in a list searched linearly by name, alongside a running total. Add and Remove
 * look up the entry, update both numbers and only then raise ItemValueChangedEvent, so a
 * subscriber that reads back sees the new state. The queries use the same lookup.
 */
#include "inventory/Inventory.h"

namespace holdout {

int* Inventory::Find(const std::string& itemName) {
    for (auto& [name, count] : items_)
        if (name == itemName) return &count;
    return nullptr;
}

const int* Inventory::Find(const std::string& itemName) const {
    return const_cast<Inventory*>(this)->Find(itemName);
}

void Inventory::Add(const std::string& itemName, int amount, Node* originTransform) {
    int* count = Find(itemName);
    if (!count) {
        items_.emplace_back(itemName, 0);
        count = &items_.back().second;
    }
    // The event is given values computed from this copy, because a subscriber may add a new item,
    // and growing items_ would invalidate count.
    int old = *count;
    *count = old + amount;
    itemsCount_ += amount;
    if (ItemValueChangedEvent.HasSubscribers())
        ItemValueChangedEvent.Invoke(itemName, old, old + amount, originTransform);
}

void Inventory::Remove(const std::string& itemName, int amount, Node* originTransform) {
    int* count = Find(itemName);
    if (!count || *count < amount) return;
    int old = *count;
    *count = old - amount;
    itemsCount_ -= amount;
    if (ItemValueChangedEvent.HasSubscribers())
        ItemValueChangedEvent.Invoke(itemName, old, old - amount, originTransform);
}

bool Inventory::HasItem(const std::string& itemName, int& amount) const {
    amount = 0;
    const int* count = Find(itemName);
    // An entry emptied by Remove stays in the list, so a count of 0 has to be treated as absent.
    if (!count || *count == 0) return false;
    amount = *count;
    return true;
}

int Inventory::GetItemAmount(const std::string& itemName) const {
    int amount = 0;
    HasItem(itemName, amount);
    return amount;
}

}  // namespace holdout
