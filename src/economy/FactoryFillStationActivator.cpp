/*
 * Starts and ends visits at a fill station from trigger contacts, and feeds the factory while a
 * visit lasts. A collider is resolved to the inventory on its physics body, which is then the key
 * for tracking. The supply count in the factory is shared by the visitors, so it restarts only
 * when the last one goes.
 */
#include "economy/FactoryFillStationActivator.h"

#include "platform/physics/Rigidbody.h"

namespace holdout {

namespace {
constexpr float kRepeatActionTime = 0.25f;
}

void FactoryFillStationActivator::OnStart() {
    StationActivator_Base<void>::OnStart();
    if (Station_Base<>* s = station.Get())
        if (auto* typed = dynamic_cast<Station_Base<Factory>*>(s)) factory = Ref<Factory>(typed->Value());
    repeatActionTime = kRepeatActionTime;
}

IInventory* FactoryFillStationActivator::VisitorOf(Collider* collider) const {
    if (!InLayerMask(collider, layer)) return nullptr;
    Rigidbody* body = collider->AttachedRigidbody();
    return body ? body->GetComponent<IInventory>() : nullptr;
}

void FactoryFillStationActivator::OnEnterTrigger(Collider* collider) {
    IInventory* visitor = VisitorOf(collider);
    // A body with several colliders can enter more than once; the tracking check keeps it to one
    // visit.
    if (!visitor || IsTracked(visitor)) return;
    Admit(visitor);
}

void FactoryFillStationActivator::OnExitTrigger(Collider* collider) {
    IInventory* visitor = VisitorOf(collider);
    if (!visitor || !IsTracked(visitor)) return;
    RaiseExit();
    // Asked before Untrack, while the leaving visitor still counts as the only one.
    if (IsOnlyTracked(Ref<IInventory>(visitor)))
        if (Factory* f = factory.Get()) f->OnPurchaseDone();
    Untrack(visitor);
}

Routine FactoryFillStationActivator::StationAction(IInventory* visitor) {
    // Taken while the visitor is alive, because the raw pointer cannot tell later whether it is
    // gone.
    const Ref<IInventory> life = LifeOf(visitor);
    co_await waitForActivationTime;
    while (true) {
        co_await waitForRepeatTime;
        // A visitor destroyed mid-visit leaves no exit behind; its visit ends here instead.
        if (!life) break;
        // Whatever the step gives, the visit lasts until the visitor leaves.
        if (Factory* f = factory.Get()) f->SupplyMaterial(visitor, visitor->IsPlayer());
    }
    // Reached only through the break, for a destroyed visitor; one that walks out is settled in
    // OnExitTrigger.
    if (IsOnlyTracked(life))
        if (Factory* f = factory.Get()) f->OnPurchaseDone();
    stationRoutines.erase(life);
}

void FactoryFillStationActivator::Describe(Schema<FactoryFillStationActivator>& s) {
    s.Base<StationActivator_Base<void>>().Field("layer", &FactoryFillStationActivator::layer);
}

}  // namespace holdout
