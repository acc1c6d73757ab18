/*
 * Gives the concrete states their link to the zombie, their way into the hit reaction and their
 * distance check. OnCreate fills zombie_, which the other methods read; with no zombie they do
 * nothing or return 0.
 */
#include "zombies/ZombieState.h"

#include "platform/math/MathUtil.h"
#include "platform/scene/Node.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieHPHandler.h"

namespace holdout {

namespace {
using HitHandler = Delegate<void(float, IInventory*)>;
}

void ZombieState::OnCreate() {
    zombie_ = Ref<holdout::Zombie>(GetComponent<holdout::Zombie>());
}

void ZombieState::ListenToDamage(bool on) {
    holdout::Zombie* z = Zombie();
    ZombieHPHandler* health = z ? z->hPHandler.Get() : nullptr;
    if (!health) return;
    // By identity: heard from a state's entry to its exit, not for the state's whole life.
    const auto handler = HitHandler::Bind(this, &ZombieState::OnDamage);
    if (on)
        health->DamageEvent().Add(handler);
    else
        health->DamageEvent().Remove(handler);
}

void ZombieState::OnDamage(float /*damage*/, IInventory* /*inventory*/) {
    holdout::Zombie* z = Zombie();
    // Further hits during a reaction do not enter the reaction state again.
    if (!z || z->IsReactingToHit || !z->IsAlive) return;
    if (ZombieState* react = z->reactToHitState.Get()) z->ChangeState(react);
}

float ZombieState::DistanceToTarget() const {
    holdout::Zombie* z = Zombie();
    Node* target = z ? z->Target.Get() : nullptr;
    // A caller that tests for closeness reads a missing target as distance 0, so it must check the
    // target itself.
    if (!target) return 0.f;
    return math::Distance(z->node().Position(), target->Position());
}

}  // namespace holdout
