/*
 * Uses the trigger collider's enabled state as the record of whether the pickup can be collected.
 * Initial closes it, the pick splash opens it part way or on landing, and absorption or fade-out
 * closes it again. A timeout routine runs alongside from OnEnable until absorption or disabling
 * stops it.
 */
#include "pickups/PickUp_TriggerAbsorb.h"

namespace holdout {

void PickUp_TriggerAbsorb::SetTriggerEnabled(bool on) {
    if (Collider* c = triggerCollider.Get()) c->SetEnabled(on);
}

bool PickUp_TriggerAbsorb::IsCollectable() const {
    Collider* c = triggerCollider.Get();
    // Without a collider the pickup never counts as collectable.
    return c && c->Enabled();
}

void PickUp_TriggerAbsorb::SetIsBeingAbsorbed(bool value) {
    Pickup::SetIsBeingAbsorbed(value);
    // Being absorbed closes the volume, so the pickup cannot be touched twice.
    SetTriggerEnabled(!value);
}

void PickUp_TriggerAbsorb::OnEnable() {
    // The base call clears isDeactivating, which the test below reads.
    Pickup::OnEnable();
    if (hasTimeout && !isDeactivating) {
        timeoutRoutine_.Stop();
        timeoutRoutine_ = StartRoutine(Timeout());
    }
}

void PickUp_TriggerAbsorb::OnDisable() {
    timeoutRoutine_.Stop();
    Pickup::OnDisable();
}

Routine PickUp_TriggerAbsorb::Timeout() {
    co_await Seconds(timeout);
    // A pickup already flying to its collector must not fade out on the way.
    if (!IsBeingAbsorbed()) Deactivate();
}

void PickUp_TriggerAbsorb::Initial(IInventory* inventory, bool picked, float r) {
    Pickup::Initial(inventory, picked, r);
    // Has to follow the base call, which runs SetIsBeingAbsorbed(false) and thereby opens the
    // volume.
    SetTriggerEnabled(false);
}

void PickUp_TriggerAbsorb::Deactivate() {
    if (isDeactivating) return;
    SetTriggerEnabled(false);
    Pickup::Deactivate();
}

void PickUp_TriggerAbsorb::OnPickSplash(float t) {
    // With a threshold of 0.5, progress 0.49 does nothing and 0.5 opens the volume. Once open,
    // later calls return here, so splashPos is recorded only once during the flight.
    if (IsCollectable() || t < absorbableThreshold) return;
    splashPos = GetNode()->Position();
    SetTriggerEnabled(true);
}

void PickUp_TriggerAbsorb::OnPickSplashDone(ISplashLerper* lerper, ISplashObject* splashObject) {
    Pickup::OnPickSplashDone(lerper, splashObject);
    // Covers flights that never reached the threshold, including an immediate landing without a
    // carrier.
    SetTriggerEnabled(true);
}

void PickUp_TriggerAbsorb::PreAbsorb() {
    timeoutRoutine_.Stop();
    Pickup::PreAbsorb();
}

void PickUp_TriggerAbsorb::Describe(Schema<PickUp_TriggerAbsorb>& s) {
    s.Base<Pickup>()
        .Field("triggerCollider", &PickUp_TriggerAbsorb::triggerCollider)
        .Field("absorbableThreshold", &PickUp_TriggerAbsorb::absorbableThreshold)
        .Field("timeout", &PickUp_TriggerAbsorb::timeout)
        .Field("hasTimeout", &PickUp_TriggerAbsorb::hasTimeout);
}

}  // namespace holdout
