// A pickup lying on the ground until a collector touches it; it becomes collectable once its
// pick splash has gone far enough, and fades out after its timeout if nobody takes it.
#pragma once

#include "pickups/Pickup.h"
#include "platform/physics/Collider.h"

namespace holdout {

class PickUp_TriggerAbsorb : public Pickup {
public:
    /// The volume through which collectors find the pickup; off until it is collectable.
    Ref<Collider> triggerCollider;
    /// Progress of the pick splash (0..1) from which the pickup is collectable.
    float absorbableThreshold = 0.5f;
    /// Seconds before an uncollected pickup fades out.
    float timeout = 10.f;
    bool hasTimeout = true;

    /// Setting it also switches the trigger volume to the opposite.
    void SetIsBeingAbsorbed(bool value) override;
    void OnEnable() override;
    void OnDisable() override;
    void Initial(IInventory* inventory, bool playerPicked, float radius) override;
    void Deactivate() override;
    void OnPickSplash(float t) override;
    void OnPickSplashDone(ISplashLerper* lerper, ISplashObject* splashObject) override;
    void PreAbsorb() override;

    /// Whether the trigger volume is on (the pickup can be touched).
    bool IsCollectable() const;

    static void Describe(Schema<PickUp_TriggerAbsorb>& s);

private:
    Routine Timeout();
    void SetTriggerEnabled(bool on);
    RoutineHandle timeoutRoutine_;
};

}  // namespace holdout
