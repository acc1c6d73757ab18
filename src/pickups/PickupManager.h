// The player's collector of ground pickups: a touched trigger pickup flies into the player's
// inventory (or is added at once with a zero absorb duration), unless the player is full
// counting the pickups already in flight.
#pragma once

#include <vector>

#include "core/SimpleTrigger.h"
#include "platform/scene/Component.h"
#include "platform/scene/Delegate.h"
#include "platform/scene/Ref.h"

namespace holdout {

class IInventory;
class Pickup;

class PickupManager : public Component {
public:
    /// Seconds of the absorb flight; 0 or less takes touched pickups at once.
    float pickupAbsorbDuration = 0.3f;
    /// The player's pickup volume, whose enter notifications are watched.
    Ref<SimpleTrigger> simpleTrigger;
    /// Pickups flying into the inventory right now (each counts as one item).
    int resourceInProgressCount = 0;
    /// Pickups in flight, in the order they were touched.
    std::vector<Ref<Pickup>> absorbingPickups;

    /// Called beside the haptics service's heavy click for every collected pickup (tests listen).
    static inline Delegate<void()> HeavyClickHaptic;

    /// The inventory on its own node, found on creation; null once it is gone.
    IInventory* Inventory() const;
    /// While false touched pickups are ignored (the player is down).
    bool CanAbsorb() const { return canAbsorb_; }
    void SetCanAbsorb(bool value) { canAbsorb_ = value; }
    /// Carried items plus pickups in flight reach the player's capacity.
    virtual bool IsInventoryFull() const;

    void OnCreate() override;
    /// Takes `pickup` unless it is already coming, being absorbed, or refuses absorption.
    virtual void AbsorbPickup(Pickup* pickup);
    virtual void OnAbsorbPickUpDone(Pickup* pickup);
    /// A pickup in flight was put away before it arrived: it no longer counts, nothing is added.
    void OnAbsorbPickUpAbandoned(Pickup* pickup);
    /// Pickups still in flight are collected at once.
    void OnDisable() override;

    static void Describe(Schema<PickupManager>& s);

private:
    void OnTriggerEntered(Collider* other);
    void Collect(Pickup* pickup);
    /// Stops counting `pickup` as in flight.
    void Forget(Pickup* pickup);

    Ref<IInventory> inventory_;
    bool canAbsorb_ = true;
};

}  // namespace holdout
