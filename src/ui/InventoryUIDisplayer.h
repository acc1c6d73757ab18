// The on-screen inventory bar of the player: one entry per item type of its list, always in list
// order whatever comes and goes; icons fly into an entry when its count grows. An item may have
// its entry placed elsewhere on the screen (the cash counter) instead of one from the pool. One per
// scene, reached through Instance.
#pragma once

#include <string>
#include <vector>

#include "feedback/SplashData.h"
#include "inventory/InventoryItemProvider.h"
#include "inventory/ScriptableInventory.h"
#include "platform/authoring/Template.h"
#include "ui/InventoryUIDisplayer_Base.h"
#include "ui/InventoryUIItemDisplayer.h"

namespace holdout {

class InventoryUIDisplayer : public InventoryUIDisplayer_Base {
public:
    /// Set on creation, cleared when destroyed; tests false when there is none.
    static inline Ref<InventoryUIDisplayer> Instance;

    /// The types that may appear, in bar order.
    std::vector<ScriptableInventoryItem*> itemsToDiplay;
    TemplateRef<InventoryUIItemDisplayer> uiDisplayerTemplate;
    InventoryItemProvider* inventoryItemProvider = nullptr;
    /// Its inventory is the one shown (the player's).
    ScriptableInventory* scriptableInventory = nullptr;
    /// Fly icons into the bar when counts grow.
    bool sendUISplash = true;
    /// Settings of those flights; cameras left unset take the splash driver's.
    Ref<SplashData2D> splashData;
    /// Entries authored in place (each names its item): used for their items instead of the pool.
    std::vector<Ref<InventoryUIItemDisplayer>> placedEntries;
    /// Cleared while something else flies into the bar (task rewards).
    bool shouldSendSplash = true;

    bool ShouldSendSplash() const { return shouldSendSplash; }
    void SetShouldSendSplash(bool value) { shouldSendSplash = value; }

    Inventory* m_inventory() const override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void CreateAllUIItems() override;
    void CreateUIItems(const std::string& itemName) override;
    /// Flies the entry's icon from `startTr` to the entry; the entry bounces when it lands.
    void SendSplash(InventoryUIItem* item, Node* startTr);
    /// The entry of an item, or null.
    InventoryUIItem* GetUIItem(const std::string& itemName) const { return EntryOf(itemName); }

    static void Describe(Schema<InventoryUIDisplayer>& s);

protected:
    void OnCountGrown(InventoryUIItem* entry, Node* originTransform) override;
    bool ShouldSendSplashNow() const override { return shouldSendSplash; }

private:
    void CreateEntry(ScriptableInventoryItem* type);
    /// Lays the pooled entries out in list order.
    void KeepOrder();
};

}  // namespace holdout
