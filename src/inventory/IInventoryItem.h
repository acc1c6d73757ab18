// Anything that can be counted in an inventory: it is known there by its item name.
#pragma once

#include <string>

namespace holdout {

class IInventoryItem {
public:
    virtual ~IInventoryItem() = default;
    /// The inventory key of this item type.
    virtual const std::string& ItemName() const = 0;
};

}  // namespace holdout
