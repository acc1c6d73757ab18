// Runs the visits of a factory's fill station: after the activation time, every 0.25 s, one
// supply step from the visitor's inventory, for as long as the visitor stays.
#pragma once

#include "economy/Factory.h"
#include "economy/StationActivator_Base.h"
#include "inventory/IInventory.h"

namespace holdout {

class FactoryFillStationActivator : public StationActivator_Base<IInventory> {
public:
    /// Layers of the colliders that count as visitors.
    LayerMask layer;
    /// The station's factory, read before the first frame.
    Ref<Factory> factory;

    void OnStart() override;
    void OnEnterTrigger(Collider* collider) override;
    void OnExitTrigger(Collider* collider) override;
    Routine StationAction(IInventory* visitor) override;

    static void Describe(Schema<FactoryFillStationActivator>& s);

private:
    /// The inventory on the collider's physics body, or null when the collider is no visitor.
    IInventory* VisitorOf(Collider* collider) const;
};

}  // namespace holdout
