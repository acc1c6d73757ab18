/*
 * Stores an item type's unlocked flag in Prefs and lists the authored fields for the schema. The
 * flag is not cached here: reading asks the store, and setting writes to it before telling
 * subscribers.
 */
#include "inventory/ScriptableInventoryItem.h"

#include "core/Prefs.h"
#include "platform/render/Sprite.h"

namespace holdout {

bool ScriptableInventoryItem::HasUnlocked() const {
    // An item whose flag was never written counts as locked.
    return Prefs::GetBool(Prefs::Key("ItemUnlocked", id), false);
}

void ScriptableInventoryItem::SetHasUnlocked(bool unlocked) {
    Prefs::SetBool(Prefs::Key("ItemUnlocked", id), unlocked);
    // Runs after the write, so a subscriber can already read the new flag; setting true again
    // raises the event again.
    if (unlocked && ItemUnlockedEvent.HasSubscribers()) ItemUnlockedEvent.Invoke(this);
}

void ScriptableInventoryItem::Describe(Schema<ScriptableInventoryItem>& s) {
    s.Field("id", &ScriptableInventoryItem::id)
        .Field("availablityLevel", &ScriptableInventoryItem::availablityLevel)
        .Field("defaultValue", &ScriptableInventoryItem::defaultValue)
        .Field("universalPriceValue", &ScriptableInventoryItem::universalPriceValue)
        .Field("alwaysDisplayUI", &ScriptableInventoryItem::alwaysDisplayUI)
        .Field("icon", &ScriptableInventoryItem::icon)
        .Field("pickupTemplate", &ScriptableInventoryItem::pickupTemplate)
        .Field("triggerPickupTemplate", &ScriptableInventoryItem::triggerPickupTemplate);
}

}  // namespace holdout
