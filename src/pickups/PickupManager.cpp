/*
 * Draws touched pickups into this node and collects them on arrival. A trigger contact leads to
 * AbsorbPickup, which lists the pickup, counts it in resourceInProgressCount and starts its
 * flight; the flight answers through either the done or the abandoned callback. The list and the
 * count have to change together, since the capacity check relies on the count.
 */
#include "pickups/PickupManager.h"

#include <algorithm>

#include "core/PlayerMaxCapacity.h"
#include "core/PlayerResourceCount.h"
#include "inventory/IInventory.h"
#include "pickups/ResourcePickup_TriggerAbsorb.h"
#include "platform/physics/Rigidbody.h"
#include "services/VibrationManager.h"

namespace holdout {

IInventory* PickupManager::Inventory() const {
    return inventory_.Get();
}

bool PickupManager::IsInventoryFull() const {
    // Pickups in flight already take up room: with 18 held, 2 flying and a maximum of 20, the next
    // one is refused.
    return PlayerResourceCount::Value() + resourceInProgressCount >= PlayerMaxCapacity::Value();
}

void PickupManager::OnCreate() {
    inventory_ = GetComponent<IInventory>();
    if (SimpleTrigger* t = simpleTrigger.Get())
        ListenUntilDestroyed(t->onTriggerEnterEvent,
                             Delegate<void(Collider*)>::Bind(this, &PickupManager::OnTriggerEntered));
}

void PickupManager::OnTriggerEntered(Collider* other) {
    if (!canAbsorb_ || !other) return;
    Rigidbody* body = other->AttachedRigidbody();
    // Capacity is checked only on this path; a direct call to AbsorbPickup goes ahead even when
    // full.
    if (!body || IsInventoryFull()) return;
    if (auto* pickup = body->GetComponent<ResourcePickup_TriggerAbsorb>()) AbsorbPickup(pickup);
}

void PickupManager::AbsorbPickup(Pickup* pickup) {
    if (!pickup) return;
    const bool coming = std::any_of(absorbingPickups.begin(), absorbingPickups.end(),
                                    [pickup](const Ref<Pickup>& p) { return p.Get() == pickup; });
    if (coming || pickup->IsBeingAbsorbed() || !pickup->CanAbsorb()) return;
    if (pickupAbsorbDuration <= 0.f) {
        Collect(pickup);
        return;
    }
    // List, count and flag are set before the flight starts, because without a splash driver
    // OnAbsorbPickUpDone runs inside SendAbsorbSplash and must find them in place.
    ++resourceInProgressCount;
    absorbingPickups.push_back(Ref<Pickup>(pickup));
    pickup->SetIsBeingAbsorbed(true);
    pickup->SendAbsorbSplash(GetNode(), pickupAbsorbDuration,
                             Delegate<void(Pickup*)>::Bind(this, &PickupManager::OnAbsorbPickUpDone),
                             Delegate<void(Pickup*)>::Bind(this, &PickupManager::OnAbsorbPickUpAbandoned));
}

// The pickup clears its abandoned calls before reporting arrival, so deactivating it in Collect
// does not lower the count a second time.
void PickupManager::OnAbsorbPickUpDone(Pickup* pickup) {
    resourceInProgressCount = std::max(0, resourceInProgressCount - 1);
    Collect(pickup);
    Forget(pickup);
}

void PickupManager::OnAbsorbPickUpAbandoned(Pickup* pickup) {
    // Collected by this manager's own disable step, the pickup is no longer listed: nothing to undo.
    const size_t before = absorbingPickups.size();
    Forget(pickup);
    if (absorbingPickups.size() < before) resourceInProgressCount = std::max(0, resourceInProgressCount - 1);
}

// Leaves the list alone when the pickup is not in it; OnAbsorbPickUpAbandoned compares sizes to
// tell the two cases apart.
void PickupManager::Forget(Pickup* pickup) {
    auto it = std::find_if(absorbingPickups.begin(), absorbingPickups.end(),
                           [pickup](const Ref<Pickup>& p) { return p.Unchecked() == pickup; });
    if (it != absorbingPickups.end()) absorbingPickups.erase(it);
}

void PickupManager::Collect(Pickup* pickup) {
    pickup->OnPickedUp(Inventory(), GetNode(), true);
    VibrationManager::HEAVY_CLICK();
    if (HeavyClickHaptic) HeavyClickHaptic();
}

void PickupManager::OnDisable() {
    // Whatever is still flying arrives now; none of it is in flight any more.
    std::vector<Ref<Pickup>> flying;
    // Emptied before the loop, because each OnPickedUp deactivates a pickup and so calls
    // OnAbsorbPickUpAbandoned, which would otherwise erase from the list being walked. This path
    // bypasses Collect, so no vibration plays.
    flying.swap(absorbingPickups);
    resourceInProgressCount = 0;
    for (auto& ref : flying)
        if (Pickup* p = ref.Get()) p->OnPickedUp(Inventory(), GetNode(), true);
}

void PickupManager::Describe(Schema<PickupManager>& s) {
    s.Field("pickupAbsorbDuration", &PickupManager::pickupAbsorbDuration)
        .Field("simpleTrigger", &PickupManager::simpleTrigger);
}

}  // namespace holdout
