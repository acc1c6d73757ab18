/*
 * Fills a pooled entry with an item's count and icon, and plays its animation when a flying icon
 * lands. Create only hands over the item: the count and icon are set by OnInit, which has to run
 * after it. Later count changes go through OnValueUpdated and touch the text alone.
 */
#include "ui/InventoryUIItemDisplayer.h"

#include "core/CountText.h"
#include "inventory/ScriptableInventoryItem.h"
#include "platform/anim/Animation.h"

namespace holdout {

InventoryUIItemDisplayer* InventoryUIItemDisplayer::Create(const TemplateRef<InventoryUIItemDisplayer>& tmpl,
                                                           ScriptableInventoryItem* item, Node* parent) {
    InventoryUIItemDisplayer* entry = PooledComponent::Get(tmpl, parent, false);
    // OnInit and SetVisibility read this item, so it replaces whatever a reused entry showed
    // before.
    if (entry) entry->inventoryItem = item;
    return entry;
}

void InventoryUIItemDisplayer::ShowValue(int value) {
    if (Text* t = valueText.Get()) t->SetText(CountText(value));
}

void InventoryUIItemDisplayer::OnValueUpdated(int, int newValue, Node*) {
    ShowValue(newValue);
}

void InventoryUIItemDisplayer::OnInit(int itemValue) {
    ShowValue(itemValue);
    // Without an item the sprite is cleared, so a reused entry does not keep its former icon.
    if (Image* i = myIcon.Get()) i->sprite = inventoryItem ? inventoryItem->Icon() : nullptr;
}

void InventoryUIItemDisplayer::SetVisibility(bool isVisible) {
    // An always shown item overrides a request to hide, even at count 0.
    GetNode()->SetActive(isVisible || (inventoryItem && inventoryItem->AlwaysDisplayUI()));
}

void InventoryUIItemDisplayer::OnUISplashRecieved(ISplashLerper*, ISplashObject*) {
    AfterValueAdded();
}

void InventoryUIItemDisplayer::AfterValueAdded() {
    if (Animation* a = myAnimation.Get()) a->Play();
}

void InventoryUIItemDisplayer::Describe(Schema<InventoryUIItemDisplayer>& s) {
    s.Base<PooledComponent>()
        .Field("valueText", &InventoryUIItemDisplayer::valueText)
        .Field("myIcon", &InventoryUIItemDisplayer::myIcon)
        .Field("myAnimation", &InventoryUIItemDisplayer::myAnimation)
        .Field("inventoryItem", &InventoryUIItemDisplayer::inventoryItem);
}

}  // namespace holdout
