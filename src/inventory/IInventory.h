// What stations, pickups, demanders, payers and harvesting need of an inventory, whoever owns it.
#pragma once

#include "inventory/IInventoryItem.h"

namespace holdout {

class Node;

class IInventory {
public:
    virtual ~IInventory() = default;
    /// False (amount 0) when the item is absent or at 0.
    virtual bool HasItem(const IInventoryItem* item, int& amount) const = 0;
    virtual void Add(const IInventoryItem* item, int amount, Node* originTransform) = 0;
    /// More than the count is ignored.
    virtual void Remove(const IInventoryItem* item, int amount, Node* originTransform) = 0;
    virtual int GetItemAmount(const IInventoryItem* item) const = 0;
    virtual int ItemsCount() const = 0;
    virtual bool IsPlayer() const = 0;
    virtual Node* Transform() const = 0;
};

}  // namespace holdout
