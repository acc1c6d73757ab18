/*
 * Turns colliders entering and leaving the trigger into visits, each running a routine that feeds
 * the visitor's inventory to the shelter. Admission starts the routine after the base's checks and
 * waits; leaving stops it.
 */
#include "economy/ShelterStationActivator.h"

#include "platform/physics/Rigidbody.h"

namespace holdout {

void ShelterStationActivator::OnStart() {
    StationActivator_Base<void>::OnStart();
    if (Station_Base<>* s = station.Get())
        if (auto* typed = dynamic_cast<Station_Base<ShelterResourceDemander>*>(s))
            shelter = Ref<ShelterResourceDemander>(typed->Value());
    // Has to be set before the first admission, which builds the repeat wait from it.
    repeatActionTime = kRepeatActionTime;
}

IInventory* ShelterStationActivator::VisitorOf(Collider* collider) const {
    if (!InLayerMask(collider, layer)) return nullptr;
    Rigidbody* body = collider->AttachedRigidbody();
    // The inventory is looked up on the rigidbody, so several colliders of one body lead to the
    // same visitor; the tracking check on entry then prevents a second routine.
    return body ? body->GetComponent<IInventory>() : nullptr;
}

void ShelterStationActivator::OnEnterTrigger(Collider* collider) {
    IInventory* visitor = VisitorOf(collider);
    if (!visitor || IsTracked(visitor)) return;
    Admit(visitor);
}

void ShelterStationActivator::OnExitTrigger(Collider* collider) {
    IInventory* visitor = VisitorOf(collider);
    if (!visitor || !IsTracked(visitor)) return;
    RaiseExit();
    // Tested before Untrack, which removes the entry this check counts.
    if (IsOnlyTracked(Ref<IInventory>(visitor)))
        if (ShelterResourceDemander* s = shelter.Get()) s->OnPurchaseDone();
    Untrack(visitor);
}

Routine ShelterStationActivator::StationAction(IInventory* visitor) {
    const Ref<IInventory> life = LifeOf(visitor);
    co_await waitForActivationTime;
    while (true) {
        // The pass comes first: the last item of a level is taken the moment the wait is over.
        if (!life) break;
        // The demands are read anew for each pass, so a level change takes effect on the next one.
        if (ShelterResourceDemander* s = shelter.Get()) s->CollectItems(visitor, s->CurrentDemandInfo());
        co_await waitForRepeatTime;
    }
    if (IsOnlyTracked(life))
        if (ShelterResourceDemander* s = shelter.Get()) s->OnPurchaseDone();
    stationRoutines.erase(life);
}

void ShelterStationActivator::Describe(Schema<ShelterStationActivator>& s) {
    s.Base<StationActivator_Base<void>>().Field("layer", &ShelterStationActivator::layer);
}

}  // namespace holdout
