// Runs the worker visits of a storage's load station: after the activation time, one collect step
// from the worker's load at the pace of the curve, until the visit's steps or the load run out.
#pragma once

#include "economy/StationActivator_Base.h"
#include "inventory/IInventory.h"
#include "platform/authoring/FieldCodecs.h"
#include "platform/math/AnimationCurve.h"
#include "workers/WorkerResourceStorage.h"

namespace holdout {

class WorkerStorageLoadStationActivator : public StationActivator_Base<IInventory> {
public:
    /// Authored: layers of worker colliders.
    LayerMask workerLayer;
    /// Authored: seconds between steps by the visit's step count.
    AnimationCurve timeBetweenPurchases = AnimationCurve::Constant(0.f, 1.f, 0.1f);
    /// The station's storage, taken before the first frame.
    Ref<WorkerResourceStorage> workerResourceStorage;

    void OnStart() override;
    void OnEnterTrigger(Collider* collider) override;
    void OnExitTrigger(Collider* collider) override;
    Routine StationAction(IInventory* visitor) override;

    static void Describe(Schema<WorkerStorageLoadStationActivator>& s);

private:
    /// The carried inventory of the worker the collider belongs to, or null.
    IInventory* VisitorOf(Collider* collider) const;
};

}  // namespace holdout
