// An inventory: item id -> count, in the order items first arrived. No capacity; removing more
// than the count is ignored; every effective change is reported.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"

namespace holdout {

class Inventory : public Component {
public:
    using Items = std::vector<std::pair<std::string, int>>;

    /// (itemName, oldValue, newValue, originTransform); the origin may be null.
    Action<const std::string&, int, int, Node*> ItemValueChangedEvent;

    /// Entries are never removed; a count can be 0.
    const Items& InventoryItems() const { return items_; }
    virtual int ItemsCount() const { return itemsCount_; }

    void Add(const std::string& itemName, int amount, Node* originTransform);
    void Add(const std::string& itemName, int amount) { Add(itemName, amount, nullptr); }
    void Add(const std::string& itemName, Node* originTransform) { Add(itemName, 1, originTransform); }
    void Remove(const std::string& itemName, int amount, Node* originTransform);
    void Remove(const std::string& itemName, int amount) { Remove(itemName, amount, nullptr); }
    void Remove(const std::string& itemName, Node* originTransform) { Remove(itemName, 1, originTransform); }
    bool HasItem(const std::string& itemName, int& amount) const;
    int GetItemAmount(const std::string& itemName) const;

    static void Describe(Schema<Inventory>&) {}

private:
    int* Find(const std::string& itemName);
    const int* Find(const std::string& itemName) const;

    Items items_;
    int itemsCount_ = 0;
};

}  // namespace holdout
