/*
 * Entering stops the zombie's own movement and turns on root motion for the reaction clip; updates
 * then wait for IsReactDone before undoing this and choosing idle, chase or attack.
 */
#include "zombies/ZombieState_ReactToHit.h"

#include "platform/scene/Node.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieState_Chase.h"

namespace holdout {

void ZombieState_ReactToHit::OnEnter() {
    ZombieState::OnEnter();
    holdout::Zombie* z = Zombie();
    if (!z) return;
    // Cleared on entry, or the flag left by an earlier flinch would end this one at its first
    // update.
    IsReactDone = false;
    z->SetIsMoving(false);
    z->IsReactingToHit = true;
    z->SetRootMotion(true);
    z->Play("Zombie Reaction Hit");
}

void ZombieState_ReactToHit::OnUpdate() {
    holdout::Zombie* z = Zombie();
    if (!z || !IsReactDone) return;
    z->SetRootMotion(false);
    z->IsReactingToHit = false;
    ZombieState* next = z->chaseState.Get();
    if (!z->IsAlive || !z->Target) {
        next = z->idleState.Get();
    } else {
        const float d = DistanceToTarget();
        const auto* chase = dynamic_cast<ZombieState_Chase*>(z->chaseState.Get());
        // Attack needs both limits: at distance 2.5 with a stop of 2, the zombie chases.
        const float stop = chase ? chase->StopDstToTarget() : 3.f;
        if (d > z->targetEscapeLimit)
            next = z->idleState.Get();
        else if (d <= z->targetAttackRange && d <= stop)
            next = z->attackState.Get();
    }
    if (next) z->ChangeState(next);
}

}  // namespace holdout
