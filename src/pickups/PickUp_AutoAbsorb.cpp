/*
 * Chains landing, a random wait and the absorb flight, each step starting the next, until the
 * arrival collects the pickup.
 */
#include "pickups/PickUp_AutoAbsorb.h"

#include "platform/math/Random.h"

namespace holdout {

void PickUp_AutoAbsorb::OnPickSplashDone(ISplashLerper* lerper, ISplashObject* splashObject) {
    Pickup::OnPickSplashDone(lerper, splashObject);
    // A pickup put away mid-flight has nothing left to fly to.
    if (!GetNode()->ActiveInHierarchy()) return;
    StartRoutine(AbsorbAfterDelay());
}

Routine PickUp_AutoAbsorb::AbsorbAfterDelay() {
    co_await Seconds(Random::Range(absorbDelayRange.x, absorbDelayRange.y));
    // The target node is looked up after the wait, not remembered from the landing.
    SendAbsorbSplash(InventoryTr(), Random::Range(absorbTimeRange.x, absorbTimeRange.y),
                     Delegate<void(Pickup*)>::Bind(this, &PickUp_AutoAbsorb::OnAbsorbed));
}

void PickUp_AutoAbsorb::OnAbsorbed(Pickup*) {
    // OnPickedUp acts once per use, so a pickup already collected is left alone.
    OnPickedUp(Inventory(), InventoryTr(), playerPicked);
}

void PickUp_AutoAbsorb::Describe(Schema<PickUp_AutoAbsorb>& s) {
    s.Base<Pickup>()
        .Field("absorbDelayRange", &PickUp_AutoAbsorb::absorbDelayRange)
        .Field("absorbTimeRange", &PickUp_AutoAbsorb::absorbTimeRange);
}

}  // namespace holdout
