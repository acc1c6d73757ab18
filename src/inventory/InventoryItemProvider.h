// The authored list of every item type, looked up by id.
#pragma once

#include <string>
#include <vector>

#include "inventory/ScriptableInventoryItem.h"

namespace holdout {

class InventoryItemProvider : public Asset {
public:
    std::vector<ScriptableInventoryItem*> scriptableItems;

    /// The first item type whose id equals the item's name, or null.
    ScriptableInventoryItem* GetItem(const IInventoryItem* item) const {
        return item ? GetItem(item->ItemName()) : nullptr;
    }
    ScriptableInventoryItem* GetItem(const std::string& id) const {
        for (auto* i : scriptableItems)
            if (i && i->id == id) return i;
        return nullptr;
    }

    static void Describe(Schema<InventoryItemProvider>& s) {
        s.Field("scriptableItems", &InventoryItemProvider::scriptableItems);
    }
};

}  // namespace holdout
