// Runs the player visits of a storage's unload station: once the player stands still and the
// activation time has passed, one delivery step at the pace of the curve until the stock runs dry.
#pragma once

#include "economy/StationActivator_Base.h"
#include "inventory/IInventory.h"
#include "platform/authoring/FieldCodecs.h"
#include "platform/math/AnimationCurve.h"
#include "player/Imover.h"
#include "workers/WorkerResourceStorage.h"

namespace holdout {

class WorkerStorageUnLoadStationActivator : public StationActivator_Base<IInventory> {
public:
    /// Authored: layers of players.
    LayerMask playermask;
    /// Authored: seconds between steps by the visit's delivery count.
    AnimationCurve timeBetweenPurchases = AnimationCurve::Constant(0.f, 1.f, 0.2f);
    /// The station's storage, taken before the first frame.
    Ref<WorkerResourceStorage> workerResourceStorage;
    /// The last visitor's mover and inventory (not owned; valid while the visitor lives).
    Imover* mover = nullptr;
    IInventory* playerInventory = nullptr;

    void OnStart() override;
    void OnEnterTrigger(Collider* collider) override;
    void OnExitTrigger(Collider* collider) override;
    Routine StationAction(IInventory* visitor) override;

    static void Describe(Schema<WorkerStorageUnLoadStationActivator>& s);

private:
    Ref<Object> moverLife_;
};

}  // namespace holdout
