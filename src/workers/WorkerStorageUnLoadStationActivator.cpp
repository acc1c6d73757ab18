/*
 * Runs a player's visit to a worker storage, one transfer step at a time. OnStart takes the
 * storage from the station, OnEnterTrigger remembers the player's mover and inventory and admits
 * the visit, and StationAction then runs as a routine over many frames. Since that routine sleeps
 * between steps, it checks the visitor and the storage again before each one. The storage gets
 * OnTransferDone when the last visitor leaves or the steps run out.
 */
#include "workers/WorkerStorageUnLoadStationActivator.h"

#include "inventory/PlayerInventory.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

namespace holdout {

void WorkerStorageUnLoadStationActivator::OnStart() {
    StationActivator_Base<void>::OnStart();
    if (auto* typed = dynamic_cast<Station_Base<WorkerResourceStorage>*>(station.Get()))
        workerResourceStorage = Ref<WorkerResourceStorage>(typed->Value());
}

void WorkerStorageUnLoadStationActivator::OnEnterTrigger(Collider* collider) {
    if (!InLayerMask(collider, playermask)) return;
    Rigidbody* body = collider->AttachedRigidbody();
    if (!body) return;
    PlayerInventory* inventory = body->GetComponent<PlayerInventory>();
    playerInventory = inventory;
    mover = body->GetComponent<Imover>();
    // The mover is a plain pointer, so this Ref to the same object tells StationAction whether it
    // may still be used.
    moverLife_ = Ref<Object>(dynamic_cast<Object*>(mover));
    if (!inventory || IsTracked(inventory)) return;
    repeatActionTime = timeBetweenPurchases.Evaluate(0.f);
    Admit(inventory);
}

void WorkerStorageUnLoadStationActivator::OnExitTrigger(Collider* collider) {
    if (!InLayerMask(collider, playermask)) return;
    Rigidbody* body = collider->AttachedRigidbody();
    PlayerInventory* inventory = body ? body->GetComponent<PlayerInventory>() : nullptr;
    if (!inventory || !IsTracked(inventory)) return;
    RaiseExit();
    // Asked before Untrack, while the leaving visitor still counts; with another visitor tracked,
    // the storage is not told yet.
    if (IsOnlyTracked(Ref<IInventory>(inventory)))
        if (WorkerResourceStorage* storage = workerResourceStorage.Get()) storage->OnTransferDone();
    Untrack(inventory);
}

Routine WorkerStorageUnLoadStationActivator::StationAction(IInventory* visitor) {
    const Ref<IInventory> life = LifeOf(visitor);
    // Nothing is handed over while the player walks.
    while (moverLife_ && mover && mover->IsMoving()) co_await EndOfFrame();
    co_await waitForActivationTime;
    while (true) {
        // Fetched anew on each pass, because the storage may have gone during the wait; a step
        // that returns false also ends the loop.
        WorkerResourceStorage* storage = workerResourceStorage.Get();
        if (!life || !storage || !storage->GetItemFromInventory(visitor)) break;
        co_await waitForRepeatTime;
        repeatActionTime = timeBetweenPurchases.Evaluate(static_cast<float>(storage->TransferedCount));
        waitForRepeatTime = WaitForSeconds(repeatActionTime);
    }
    if (stationRoutines.size() <= 1)
        if (WorkerResourceStorage* storage = workerResourceStorage.Get()) storage->OnTransferDone();
}

void WorkerStorageUnLoadStationActivator::Describe(Schema<WorkerStorageUnLoadStationActivator>& s) {
    s.Base<StationActivator_Base<void>>()
        .Field("playermask", &WorkerStorageUnLoadStationActivator::playermask)
        .Field("timeBetweenPurchases", &WorkerStorageUnLoadStationActivator::timeBetweenPurchases);
}

}  // namespace holdout
