/*
 * Gates an item-priced unlock area on the player's level and on the consent of its survivor place.
 * Level changes and factory unlocks lead to the same check, which shows or hides the area. A payer
 * who enters is recorded first, and paying starts only when the items, the level and the place's
 * answer about that payer allow it.
 */
#include "world/Unlocker_Survivor.h"

#include "core/FactoryUnlockEvent.h"
#include "core/LevelNumber.h"
#include "world/CashArea.h"

namespace holdout {

void Unlocker_Survivor::OnCreate() {
    survivorPlace = GetNode()->GetComponentInParent<ISurvivorPlace>();
    // A raw interface pointer cannot tell that its object is gone, so this Ref stands guard for it
    // in Place(). Without a place the cast yields null and Allowed() stays false.
    survivorPlaceLife = Ref<Object>(dynamic_cast<Object*>(survivorPlace));
}

void Unlocker_Survivor::OnStart() {
    Unlocker_Platform::OnStart();
    // CheckLevel is virtual, so this base-class binding still runs the override below.
    KeepUntilDestroyed(
        LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &Unlocker_Platform::CheckLevel)));
    KeepUntilDestroyed(FactoryUnlockEvent::Subscribe(
        Delegate<void(int)>::Bind(this, &Unlocker_Survivor::OnFactoryUnlocked)));
}

bool Unlocker_Survivor::Allowed() const {
    const ISurvivorPlace* place = Place();
    return place && place->AllowedToBeUnlocked();
}

void Unlocker_Survivor::OnFactoryUnlocked(int) {
    CheckLevel(LevelNumber::Value());
}

void Unlocker_Survivor::CheckLevel(int lvl) {
    if (!GetNode()->ActiveInHierarchy()) return;
    if (lvl >= data.unlockLevel && Allowed()) {
        ShowDisplay();
        if (showEvent.HasSubscribers()) showEvent.Invoke(allCount);
    } else {
        HideDisplay();
    }
    CheckForActivation();
}

void Unlocker_Survivor::OnPlayerEnteredTrigger(Collider* other) {
    if (!Allowed() || mover) return;
    IInventory* inventory = nullptr;
    Imover* payerMover = nullptr;
    if (!ReadPayer(other, inventory, payerMover)) return;
    // Set before the place is asked, because the question is put about this node.
    Savior = Ref<Node>(inventory->Transform());
    const ISurvivorPlace* place = Place();
    const bool leadsOne = place && place->PayerCarriesSurvivor(Savior.Get());
    RecordPayer(inventory, payerMover);
    if (HasAnyResource(unlockerInventory) && LevelNumber::Value() >= data.unlockLevel && !leadsOne)
        StartPaying();
    if (CashArea* pad = cashArea.Get()) pad->OnEnteredCashArea();
}

Routine Unlocker_Survivor::OnPlayerStayInTrigger() {
    if (!data.IsUnlocked()) {
        co_await Unlocker_Platform::OnPlayerStayInTrigger();
    } else if (onUnlockedEvent.HasSubscribers()) {
        // An area already unlocked takes no payment; standing on it raises the event again.
        onUnlockedEvent.Invoke();
    }
}

}  // namespace holdout
