// Runs the visits of the shelter's spot: after the activation time, every 0.25 s, one collect pass
// of the shelter's current demands over the visitor's inventory, for as long as the visitor stays.
#pragma once

#include "economy/ShelterResourceDemander.h"
#include "economy/StationActivator_Base.h"
#include "inventory/IInventory.h"

namespace holdout {

class ShelterStationActivator : public StationActivator_Base<IInventory> {
public:
    /// Seconds between collect passes.
    static constexpr float kRepeatActionTime = 0.25f;

    /// Layers of the colliders that count as visitors.
    LayerMask layer;
    /// The station's shelter, read before the first frame.
    Ref<ShelterResourceDemander> shelter;

    void OnStart() override;
    void OnEnterTrigger(Collider* collider) override;
    void OnExitTrigger(Collider* collider) override;
    Routine StationAction(IInventory* visitor) override;

    static void Describe(Schema<ShelterStationActivator>& s);

private:
    IInventory* VisitorOf(Collider* collider) const;
};

}  // namespace holdout
