// One entry of an inventory bar: an item's count and icon. Entries are pooled; an entry whose
// count drops to 0 goes back to its pool unless its item is always shown.
#pragma once

#include "core/PooledComponent.h"

namespace holdout {

class ISplashLerper;
class ISplashObject;
class ScriptableInventoryItem;

class InventoryUIItem : public PooledComponent {
public:
    /// Where flying icons land.
    virtual Node* IconTransform() const = 0;
    virtual ScriptableInventoryItem* InventoryItem() const = 0;
    /// Shows `newValue`.
    virtual void OnValueUpdated(int oldValue, int newValue, Node* originTransform) = 0;
    /// Shows the count and the item's icon.
    virtual void OnInit(int itemValue) = 0;
    /// Active when `isVisible` or when the item is always shown.
    virtual void SetVisibility(bool isVisible) = 0;
    /// A flying icon landed.
    virtual void OnUISplashRecieved(ISplashLerper* lerper, ISplashObject* splashObject) = 0;
    virtual void AfterValueAdded() = 0;
};

}  // namespace holdout
