/*
 * Steers the zombie after its target by refreshing the destination each update, while the zombie's
 * PhysicsUpdate does the walking. The distance decides whether it goes on, strikes or gives up.
 */
#include "zombies/ZombieState_Chase.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "zombies/Zombie.h"

namespace holdout {

void ZombieState_Chase::OnEnter() {
    ZombieState::OnEnter();
    holdout::Zombie* z = Zombie();
    if (!z) return;
    ListenToDamage(true);
    z->SpeedMultiplier = 1.f;
    if (Animator* animator = z->MyAnimator()) {
        animator->SetFloat("MoveParam", 1.f);
        animator->SetFloat("MoveSpeed", 1.f);
        z->Play("Movement");
        if (!hasTool) animator->SetLayerWeight(1, 1.f);
    }
}

void ZombieState_Chase::OnUpdate() {
    holdout::Zombie* z = Zombie();
    if (!z) return;
    Node* target = z->Target.Get();
    if (!target || !z->IsAlive) {
        if (ZombieState* idle = z->idleState.Get()) z->ChangeState(idle);
        return;
    }
    const float d = DistanceToTarget();
    // Both limits must hold, so the smaller one decides. With a range of 2 and a stop distance of
    // 3, a target at 2.5 is still approached and one at 2 is attacked.
    if (d <= z->targetAttackRange && d <= stopDstToTarget) {
        if (ZombieState* attack = z->attackState.Get()) z->ChangeState(attack);
    } else if (d > z->targetEscapeLimit) {
        if (ZombieState* idle = z->idleState.Get()) z->ChangeState(idle);
    } else if (!z->IsReactingToHit) {
        z->SetCanMove(true);
        z->SetIsMoving(true);
        // Copied afresh each update because the target may move.
        z->TargetPos = target->Position();
    }
}

// Clearing the flags stops PhysicsUpdate from walking on toward the last TargetPos. Idle also
// relies on this: it sets up a patrol walk only when IsMoving is false.
void ZombieState_Chase::OnExit() {
    ZombieState::OnExit();
    ListenToDamage(false);
    holdout::Zombie* z = Zombie();
    if (!z) return;
    z->SetCanMove(false);
    z->SetIsMoving(false);
    if (Animator* animator = z->MyAnimator()) animator->SetLayerWeight(1, 0.f);
}

void ZombieState_Chase::Describe(Schema<ZombieState_Chase>& s) {
    s.Base<ZombieState>()
        .Field("stopDstToTarget", &ZombieState_Chase::stopDstToTarget)
        .Field("hasTool", &ZombieState_Chase::hasTool);
}

}  // namespace holdout
