// Runs the visits of a factory's product station: after the activation time, every 0.25 s, one
// product for the visitor until none is left. A product finishing while the visitor still
// stands in the spot starts a new visit at once.
#pragma once

#include "economy/Factory.h"
#include "economy/StationActivator_Base.h"
#include "inventory/IInventory.h"

namespace holdout {

class FactoryProductStationActivator : public StationActivator_Base<IInventory> {
public:
    /// Layers of the colliders that count as visitors.
    LayerMask layer;
    /// The station's factory, read before the first frame.
    Ref<Factory> factory;
    /// A visitor stands in the spot.
    bool isPlayerInStation = false;

    /// The last visitor seen entering; null once it is gone.
    IInventory* slllerInventory() const { return seller_.Get(); }

    void OnStart() override;
    void OnEnterTrigger(Collider* collider) override;
    void OnExitTrigger(Collider* collider) override;
    Routine StationAction(IInventory* visitor) override;
    void OnProductUpdates(int count);

    static void Describe(Schema<FactoryProductStationActivator>& s);

private:
    /// The collider counts (layer, physics body); `inventory` is the body's inventory or null.
    bool Filter(Collider* collider, IInventory*& inventory) const;
    void SetSeller(IInventory* inventory);

    Ref<IInventory> seller_;
};

}  // namespace holdout
