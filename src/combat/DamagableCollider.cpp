/*
 * Ties a list of colliders to one target's state: its zero-hit-point and revive events both end in
 * SetCollidersEnabled, with false or true. Nothing is switched at start, so the colliders keep
 * their authored state until the first event.
 */
#include "combat/DamagableCollider.h"

#include "combat/Damagable.h"
#include "platform/physics/Collider.h"

namespace holdout {

namespace {
using ZeroHPHandler = Delegate<void(IDamagable*, IInventory*)>;
using ReviveHandler = Delegate<void(IDamagable*)>;
}  // namespace

void DamagableCollider::OnStart() {
    if (Damagable* target = damagable.Get()) {
        ListenUntilDestroyed(target->ZeroHPEvent(), ZeroHPHandler::Bind(this, &DamagableCollider::OnZeroHP));
        ListenUntilDestroyed(target->ReviveEvent(), ReviveHandler::Bind(this, &DamagableCollider::OnRevive));
    }
}

void DamagableCollider::OnZeroHP(IDamagable*, IInventory*) {
    SetCollidersEnabled(false);
}

void DamagableCollider::OnRevive(IDamagable*) {
    SetCollidersEnabled(true);
}

void DamagableCollider::SetCollidersEnabled(bool enabled) {
    // Unset or destroyed references are skipped, and the rest of the list is still switched.
    for (const Ref<Collider>& c : myColliders)
        if (Collider* collider = c.Get()) collider->SetEnabled(enabled);
}

void DamagableCollider::Describe(Schema<DamagableCollider>& s) {
    s.Field("damagable", &DamagableCollider::damagable).Field("myColliders", &DamagableCollider::myColliders);
}

}  // namespace holdout
