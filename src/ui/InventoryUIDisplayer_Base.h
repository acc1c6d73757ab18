// A bar of inventory entries that follows an inventory: an entry appears when its item arrives,
// shows every change of its count, and leaves when the count drops to 0.
#pragma once

#include <map>
#include <string>

#include "inventory/Inventory.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "ui/InventoryUIItem.h"

namespace holdout {

class InventoryUIDisplayer_Base : public Component {
public:
    /// Item name -> its entry.
    std::map<std::string, Ref<InventoryUIItem>> itemUIs;

    /// The inventory shown, or null.
    virtual Inventory* m_inventory() const = 0;
    /// Before the first frame: the entries of what is held, then the inventory's changes.
    void OnStart() override;
    virtual void CreateAllUIItems() = 0;
    virtual void CreateUIItems(const std::string& itemName) = 0;
    virtual void AddItemUI(InventoryUIItem* itemUI);
    virtual void RemoveItemUI(InventoryUIItem* itemUI);
    virtual void OnUpdateValue(const std::string& itemName, int oldValue, int newValue,
                               Node* originTransform);

    void OnEnable() override;

protected:
    /// Sends the icon of a grown count flying into its entry (or bounces the entry at once).
    virtual void OnCountGrown(InventoryUIItem* entry, Node* /*originTransform*/) { entry->AfterValueAdded(); }
    virtual bool ShouldSendSplashNow() const { return true; }
    InventoryUIItem* EntryOf(const std::string& itemName) const;

private:
    void Listen();
};

}  // namespace holdout
