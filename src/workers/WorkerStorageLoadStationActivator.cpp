/*
 * Moves a worker's load into the storage while the worker stands in the trigger. OnStart takes the
 * storage from the station, OnEnterTrigger admits the worker's inventory, and StationAction
 * repeats collect steps for the first demand until CollectItems refuses. OnPurchaseDone closes the
 * visit when the steps end with no other routine listed, or when the only tracked worker leaves.
 */
#include "workers/WorkerStorageLoadStationActivator.h"

#include "inventory/PlayerInventory.h"
#include "workers/Worker.h"
#include "workers/WorkerColliderHelper.h"

namespace holdout {

void WorkerStorageLoadStationActivator::OnStart() {
    StationActivator_Base<void>::OnStart();
    // A station of another type leaves the reference empty, and StationAction then ends on its
    // first pass.
    if (auto* typed = dynamic_cast<Station_Base<WorkerResourceStorage>*>(station.Get()))
        workerResourceStorage = Ref<WorkerResourceStorage>(typed->Value());
}

IInventory* WorkerStorageLoadStationActivator::VisitorOf(Collider* collider) const {
    if (!InLayerMask(collider, workerLayer)) return nullptr;
    const WorkerColliderHelper* helper = collider->GetNode()->GetComponent<WorkerColliderHelper>();
    Worker* worker = helper ? helper->Worker() : nullptr;
    return worker ? worker->Inventory.Get() : nullptr;
}

void WorkerStorageLoadStationActivator::OnEnterTrigger(Collider* collider) {
    IInventory* visitor = VisitorOf(collider);
    // Two colliders of one worker lead to the same inventory, so the second is ignored.
    if (!visitor || IsTracked(visitor)) return;
    // Goes back to the curve's start, since the last visit left the pace of its final step here.
    repeatActionTime = timeBetweenPurchases.Evaluate(0.f);
    Admit(visitor);
}

void WorkerStorageLoadStationActivator::OnExitTrigger(Collider* collider) {
    IInventory* visitor = VisitorOf(collider);
    if (!visitor || !IsTracked(visitor)) return;
    RaiseExit();
    // Asked before Untrack, while the visitor still counts as tracked.
    if (IsOnlyTracked(Ref<IInventory>(visitor)))
        if (WorkerResourceStorage* storage = workerResourceStorage.Get()) storage->OnPurchaseDone();
    Untrack(visitor);
}

Routine WorkerStorageLoadStationActivator::StationAction(IInventory* visitor) {
    // The worker may be destroyed during a wait, so this reference is tested on each pass before
    // the raw pointer is used.
    const Ref<IInventory> life = LifeOf(visitor);
    co_await waitForActivationTime;
    while (true) {
        WorkerResourceStorage* storage = workerResourceStorage.Get();
        const std::vector<DemandInfo>* demands = storage ? &storage->CurrentDemandInfo() : nullptr;
        // The storage is tested before the demands, whose pointer is null without it.
        if (!life || !storage || demands->empty() || !storage->CollectItems(visitor, demands->front())) break;
        co_await waitForRepeatTime;
        // Worked out after the wait, so the new pace applies from the next step's wait on.
        repeatActionTime = timeBetweenPurchases.Evaluate(static_cast<float>(storage->PurchaseCount()));
        waitForRepeatTime = WaitForSeconds(repeatActionTime);
    }
    // The worker stays tracked until it leaves, so it is not admitted again while it stands here.
    if (stationRoutines.size() <= 1)
        if (WorkerResourceStorage* storage = workerResourceStorage.Get()) storage->OnPurchaseDone();
}

void WorkerStorageLoadStationActivator::Describe(Schema<WorkerStorageLoadStationActivator>& s) {
    s.Base<StationActivator_Base<void>>()
        .Field("workerLayer", &WorkerStorageLoadStationActivator::workerLayer)
        .Field("timeBetweenPurchases", &WorkerStorageLoadStationActivator::timeBetweenPurchases);
}

}  // namespace holdout
