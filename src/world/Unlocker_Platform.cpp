/*
 * Takes payment in items from one visitor at a time. Entering records the visitor's inventory,
 * mover and life reference together, and StartPaying runs the base class's loop, which calls
 * PayOnce for each step. Leaving, or the payer being destroyed, goes through StopPaying, which
 * clears all three again. CheckLevel decides separately whether the requested items are displayed.
 */
#include "world/Unlocker_Platform.h"

#include <algorithm>

#include "core/LevelNumber.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "world/CashArea.h"
#include "world/LockSign.h"
#include "world/PlatformUnlockResourceDisplayer.h"

namespace holdout {

float Unlocker_Platform::PaidShare() const {
    if (data.IsUnlocked()) return 1.f;
    int paid = 0, price = 0;
    for (const PlatformUnlockResource& r : data.unlockResources) {
        // Clamped per item so that a surplus of one cannot hide what is owed of another: with
        // prices 10 and 5 and stored amounts 12 and 0, the share is 10 / 15, not 12 / 15.
        paid += std::clamp(r.GetProvidedAmount(data.prefsKey), 0, r.amount);
        price += r.amount;
    }
    return price > 0 ? static_cast<float>(paid) / static_cast<float>(price) : 0.f;
}

void Unlocker_Platform::OnStart() {
    // Must come before the base start, whose CheckLevel call hands allCount to the subscribers of
    // showEvent.
    allCount = data.AllCount();
    Unlocker_Base::OnStart();
}

bool Unlocker_Platform::CanShowLockSign(int level) {
    // With unlockLevel 5 and an offset of 2, the sign may show from level 3.
    return (level >= data.unlockLevel - data.graphicShowLevelOffset && data.showUnlockSign) ||
           data.showUnlocker;
}

bool Unlocker_Platform::ShowsVisuals(int level) {
    return level >= data.unlockLevel - data.graphicShowLevelOffset || data.showUnlocker;
}

void Unlocker_Platform::ShowDisplay() {
    if (PlatformUnlockResourceDisplayer* d = platformUnlockDisplayer.Get()) d->Show();
}

void Unlocker_Platform::HideDisplay() {
    if (PlatformUnlockResourceDisplayer* d = platformUnlockDisplayer.Get()) d->Hide();
}

void Unlocker_Platform::CheckLevel(int lvl) {
    if (!GetNode()->ActiveInHierarchy()) return;
    Unlocker_Base::CheckLevel(lvl);
    // The offset does not count here: the area's visuals can appear some levels early, but the
    // requested items wait for unlockLevel itself.
    if (lvl < data.unlockLevel) {
        HideDisplay();
    } else {
        ShowDisplay();
        if (showEvent.HasSubscribers()) showEvent.Invoke(allCount);
    }
}

void Unlocker_Platform::ShowAfterLevelUp() {
    CheckLevel(LevelNumber::Value());
}

bool Unlocker_Platform::HasAnyResource(IInventory* inventory) const {
    if (data.IsUnlocked()) return true;
    if (!inventory) return false;
    for (const PlatformUnlockResource& r : data.unlockResources)
        if (r.item && inventory->GetItemAmount(r.item) > 0) return true;
    return false;
}

bool Unlocker_Platform::ReadPayer(Collider* other, IInventory*& inventory, Imover*& payerMover) const {
    // The outputs are left untouched on this return, so callers set them to null first.
    if (!other || !layer.Contains(other->GetNode()->Layer())) return false;
    Rigidbody* body = other->AttachedRigidbody();
    inventory = body ? body->GetComponent<IInventory>() : nullptr;
    payerMover = nullptr;
    if (inventory)
        if (Node* n = inventory->Transform()) payerMover = n->GetComponent<Imover>();
    return inventory && payerMover;
}

void Unlocker_Platform::OnPlayerEnteredTrigger(Collider* other) {
    // While a payer is recorded, other visitors are ignored, so two characters cannot pay at once.
    if (mover) return;
    IInventory* inventory = nullptr;
    Imover* payerMover = nullptr;
    if (!ReadPayer(other, inventory, payerMover)) return;
    RecordPayer(inventory, payerMover);
    if (HasAnyResource(unlockerInventory) && LevelNumber::Value() >= data.unlockLevel) StartPaying();
    if (CashArea* pad = cashArea.Get()) pad->OnEnteredCashArea();
}

void Unlocker_Platform::RecordPayer(IInventory* inventory, Imover* payerMover) {
    unlockerInventory = inventory;
    mover = payerMover;
    // The raw interface pointers cannot tell when their object is destroyed, so this reference
    // watches it for PayerAlive. An inventory that is not an Object gives null here, and its visit
    // ends at the loop's first check.
    payerLife_ = Ref<Object>(dynamic_cast<Object*>(inventory));
}

void Unlocker_Platform::StartPaying() {
    // Each visit starts again at time 0 of the curve. The loop reads all of this state, so it is
    // set before the routine starts.
    checkTriggerRate = data.rateCurve.Evaluate(0.f);
    stayTime = 0.f;
    waitForSeconds = WaitForSeconds(checkTriggerRate);
    isPaying = true;
    if (ResourcePayer* payer = resourcePayer.Get())
        payer->SetInitials(unlockerInventory, unlockerInventory->Transform());
    payingRoutine = StartRoutine(OnPlayerStayInTrigger());
}

void Unlocker_Platform::StopPaying() {
    payingRoutine.Stop();
    mover = nullptr;
    isPaying = false;
    unlockerInventory = nullptr;
    payerLife_.Reset();
}

void Unlocker_Platform::OnPlayerExitTrigger(Collider* other) {
    // Leaving after the price is met changes nothing, so a completion under way is not stopped.
    if (!other || !layer.Contains(other->GetNode()->Layer()) || data.IsUnlocked()) return;
    // Only the recorded payer's leaving ends the visit; another character passing through does not.
    IInventory* inventory = nullptr;
    Imover* payerMover = nullptr;
    // The result is not needed: a collider that is no payer leaves inventory null, which differs
    // from the recorded one, and the visit goes on.
    ReadPayer(other, inventory, payerMover);
    if (mover && inventory != unlockerInventory) return;
    StopPaying();
    if (CashArea* pad = cashArea.Get()) pad->OnExitCashArea();
}

bool Unlocker_Platform::PayerLost() {
    if (PayerAlive()) return false;
    StopPaying();
    return true;
}

void Unlocker_Platform::PayOnce() {
    ResourcePayer* payer = resourcePayer.Get();
    // One step can pay several items, each at most once per list entry.
    for (const PlatformUnlockResource& r : data.unlockResources) {
        if (!payer || !r.item || unlockerInventory->GetItemAmount(r.item) <= 0 || r.IsProvided(data.prefsKey))
            continue;
        const int provided = r.GetProvidedAmount(data.prefsKey);
        // PayResource returns what was paid in this step, which is added to the stored total: 4
        // provided and 3 paid store 7.
        const int paid = payer->PayResource(r.item, provided, r.amount, stayTime);
        r.SetProvidedAmount(data.prefsKey, provided + paid);
        if (PlatformUnlockResourceDisplayer* d = platformUnlockDisplayer.Get()) d->UpdateDisplayerData(r.item, paid);
        if (providingEvent.HasSubscribers()) providingEvent.Invoke(allCount, paid);
    }
}

void Unlocker_Platform::CompletePaid() {
    HideDisplay();
    // Completion is scheduled without waiting for the shrink clip. The clip's end reports
    // completion again, and the guard in OnUnlockAnimDone drops that second call.
    OnUnlockAnimDone();
    if (CashArea* pad = cashArea.Get()) pad->PlayShrinkAnim();
}

void Unlocker_Platform::Describe(Schema<Unlocker_Platform>& s) {
    s.Base<Unlocker_Base>()
        .Field("data", &Unlocker_Platform::data)
        .Field("platformUnlockDisplayer", &Unlocker_Platform::platformUnlockDisplayer)
        .Field("resourcePayer", &Unlocker_Platform::resourcePayer)
        .Field("layer", &Unlocker_Platform::layer);
}

}  // namespace holdout
