/*
 * Decides which item types of the list get an entry in the bar and flies an icon to an entry whose
 * count grew. CreateEntry prefers an entry authored in place, otherwise makes one from the
 * template, and registers either with the base class through AddItemUI. Growth arrives in
 * OnCountGrown; the entry then gets its AfterValueAdded call at once, or is told by the flight's
 * end event when the icon lands.
 */
#include "ui/InventoryUIDisplayer.h"

#include <memory>

#include "feedback/Splash2DLerpers.h"
#include "feedback/SplashHandler.h"
#include "feedback/SplashObject2D.h"

namespace holdout {

Inventory* InventoryUIDisplayer::m_inventory() const {
    return scriptableInventory ? scriptableInventory->ConnectedInventory() : nullptr;
}

void InventoryUIDisplayer::OnCreate() {
    Instance = Ref<InventoryUIDisplayer>(this);
}

void InventoryUIDisplayer::OnStart() {
    if (SplashData2D* data = splashData.Get()) {
        // Only cameras left unset are filled in, so authored ones win. The start is seen by the
        // world camera and the end by the UI camera, because a flight leads from the scene into
        // the bar.
        if (!data->StartPosConverterCamera()) data->SetStartPosConverterCamera(SplashHandler::WorldCamera());
        if (!data->EndPosConverterCamera()) data->SetEndPosConverterCamera(SplashHandler::UICamera());
    }
    InventoryUIDisplayer_Base::OnStart();
}

void InventoryUIDisplayer::OnDestroy() {
    if (Instance.Unchecked() == this) Instance.Reset();
}

void InventoryUIDisplayer::CreateEntry(ScriptableInventoryItem* type) {
    if (!type) return;
    // A placed entry is switched on and registered where it stands; returning here keeps a second,
    // pooled entry from being made for the same item.
    for (const Ref<InventoryUIItemDisplayer>& placed : placedEntries)
        if (InventoryUIItemDisplayer* entry = placed.Get(); entry && entry->inventoryItem == type) {
            entry->GetNode()->SetActive(true);
            AddItemUI(entry);
            return;
        }
    InventoryUIItemDisplayer* entry = InventoryUIItemDisplayer::Create(uiDisplayerTemplate, type, GetNode());
    if (!entry) return;
    AddItemUI(entry);
    // A new entry may belong in the middle of the bar, so the order is laid out again after each
    // one.
    KeepOrder();
}

void InventoryUIDisplayer::KeepOrder() {
    int index = 0;
    for (ScriptableInventoryItem* type : itemsToDiplay) {
        InventoryUIItem* entry = type ? EntryOf(type->ItemName()) : nullptr;
        // The index advances only for entries that exist and sit under this node. With a list A,
        // B, C where B is placed elsewhere, A gets 0 and C gets 1, without a gap.
        if (entry && entry->GetNode()->Parent() == GetNode()) entry->GetNode()->SetSiblingIndex(index++);
    }
}

void InventoryUIDisplayer::CreateAllUIItems() {
    Inventory* inv = m_inventory();
    for (ScriptableInventoryItem* type : itemsToDiplay) {
        if (!type) continue;
        int held = 0;
        // The count in held is not used; what matters is whether the item is there. Types marked
        // for constant display get an entry even without an inventory.
        if ((inv && inv->HasItem(type->ItemName(), held)) || type->AlwaysDisplayUI()) CreateEntry(type);
    }
}

// Names outside the list get no entry.
void InventoryUIDisplayer::CreateUIItems(const std::string& itemName) {
    for (ScriptableInventoryItem* type : itemsToDiplay)
        if (type && type->ItemName() == itemName) {
            CreateEntry(type);
            return;
        }
}

void InventoryUIDisplayer::OnCountGrown(InventoryUIItem* entry, Node* originTransform) {
    if (sendUISplash)
        SendSplash(entry, originTransform);
    else
        entry->AfterValueAdded();
}

void InventoryUIDisplayer::SendSplash(InventoryUIItem* item, Node* startTr) {
    SplashHandler* driver = SplashHandler::Instance.Get();
    SplashData2D* data = splashData.Get();
    Node* icon = item ? item->IconTransform() : nullptr;
    // Items that come from nowhere in the world (loaded, credited by a panel) have no flight.
    if (!item || !driver || !data || !startTr || !icon) {
        if (item) item->AfterValueAdded();
        return;
    }
    // The flight settings are shared by all entries, so the sprite is set anew for each flight.
    if (ScriptableInventoryItem* type = item->InventoryItem()) data->SetSplashSprite(type->Icon());
    SplashObject2D* flyer = driver->Get2DSplshObject(data, nullptr);
    if (!flyer || !flyer->MyRectransform()) {
        // A flyer that cannot be moved is switched off, and the entry is updated without a flight.
        if (flyer) flyer->GetNode()->SetActive(false);
        item->AfterValueAdded();
        return;
    }
    auto lerper = std::make_shared<SplashPosition2D_Transform>(startTr, icon, flyer->MyRectransform(),
                                                               data->GetDuration(), data);
    // Hooked up before the flight starts, so that its end cannot be missed.
    lerper->SplashEndEvent().Add(
        Delegate<void(ISplashLerper*, ISplashObject*)>::Bind(item, &InventoryUIItem::OnUISplashRecieved));
    driver->StartSplash(lerper, flyer);
}

void InventoryUIDisplayer::Describe(Schema<InventoryUIDisplayer>& s) {
    s.Field("itemsToDiplay", &InventoryUIDisplayer::itemsToDiplay)
        .Field("uiDisplayerTemplate", &InventoryUIDisplayer::uiDisplayerTemplate)
        .Field("inventoryItemProvider", &InventoryUIDisplayer::inventoryItemProvider)
        .Field("scriptableInventory", &InventoryUIDisplayer::scriptableInventory)
        .Field("sendUISplash", &InventoryUIDisplayer::sendUISplash)
        .Field("splashData", &InventoryUIDisplayer::splashData)
        .Field("placedEntries", &InventoryUIDisplayer::placedEntries);
}

}  // namespace holdout
