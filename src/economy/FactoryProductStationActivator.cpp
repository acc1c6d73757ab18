#include "economy/FactoryProductStationActivator.h"

#include "platform/physics/Rigidbody.h"

namespace holdout {

namespace {
constexpr float kRepeatActionTime = 0.25f;
}

void FactoryProductStationActivator::OnStart() {
    StationActivator_Base<void>::OnStart();
    if (Station_Base<>* s = station.Get())
        if (auto* typed = dynamic_cast<Station_Base<Factory>*>(s)) factory = Ref<Factory>(typed->Value());
    if (Factory* f = factory.Get())
        ListenUntilDestroyed(
            f->ProductUpdatedEvent,
            Delegate<void(int)>::Bind(this, &FactoryProductStationActivator::OnProductUpdates));
    repeatActionTime = kRepeatActionTime;
}

bool FactoryProductStationActivator::Filter(Collider* collider, IInventory*& inventory) const {
    inventory = nullptr;
    if (!InLayerMask(collider, layer)) return false;
    Rigidbody* body = collider->AttachedRigidbody();
    if (!body) return false;
    inventory = body->GetComponent<IInventory>();
    return true;
}

void FactoryProductStationActivator::SetSeller(IInventory* inventory) {
    seller_ = inventory;
}

void FactoryProductStationActivator::OnEnterTrigger(Collider* collider) {
    IInventory* visitor = nullptr;
    if (!Filter(collider, visitor)) return;
    SetSeller(visitor);
    if (!visitor) return;
    // A visitor coming back while its last visit still hands out products stands in the spot
    // again too: without this, products finishing after that visit ran dry would wait for it
    // to step out and in once more.
    isPlayerInStation = true;
    if (IsTracked(visitor)) return;
    Admit(visitor);
}

void FactoryProductStationActivator::OnExitTrigger(Collider* collider) {
    IInventory* visitor = nullptr;
    if (!Filter(collider, visitor)) return;
    isPlayerInStation = false;
    if (!visitor || !IsTracked(visitor)) return;
    RaiseExit();
    // Otherwise the visit goes on handing over what is waiting, until nothing is left.
    Factory* f = factory.Get();
    if (f && f->ProducedCount == 0) {
        SetSeller(nullptr);
        Untrack(visitor);
    }
}

Routine FactoryProductStationActivator::StationAction(IInventory* visitor) {
    const Ref<IInventory> life = LifeOf(visitor);
    co_await waitForActivationTime;
    while (true) {
        co_await waitForRepeatTime;
        Factory* f = factory.Get();
        if (!life || !f || !f->GetProccessedStuff(visitor)) break;
    }
    if (IsOnlyTracked(life))
        if (Factory* f = factory.Get()) f->OnPurchaseDone();
    stationRoutines.erase(life);
}

void FactoryProductStationActivator::OnProductUpdates(int) {
    IInventory* seller = slllerInventory();
    if (!isPlayerInStation || !seller || IsTracked(seller)) return;
    Track(seller);
}

void FactoryProductStationActivator::Describe(Schema<FactoryProductStationActivator>& s) {
    s.Base<StationActivator_Base<void>>().Field("layer", &FactoryProductStationActivator::layer);
}

}  // namespace holdout
