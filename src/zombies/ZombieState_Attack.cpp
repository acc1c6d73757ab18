/*
 * Keeps a zombie striking while its target stays within range. OnUpdate turns it toward the target
 * and decides when to leave, while the damage comes separately from the clip's impact event
 * through Attack. Root motion is on for just this state's duration.
 */
#include "zombies/ZombieState_Attack.h"

#include "combat/Attackable.h"
#include "platform/anim/Animator.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Random.h"
#include "platform/scene/Node.h"
#include "player/Mover.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieState_Chase.h"

namespace holdout {

void ZombieState_Attack::OnEnter() {
    ZombieState::OnEnter();
    holdout::Zombie* z = Zombie();
    if (!z) return;
    ListenToDamage(true);
    // Each zombie swings at its own pace and phase, so a crowd does not strike in step.
    z->Play("Zombie Attack", Random::Range(0.05f, 0.4f));
    if (Animator* animator = z->MyAnimator())
        animator->SetFloat("AttackSpeed", attackSpeed * Random::Range(1.f, 1.6f));
    z->SetRootMotion(true);
}

void ZombieState_Attack::OnUpdate() {
    holdout::Zombie* z = Zombie();
    if (!z) return;
    Node* target = z->Target.Get();
    if (!target || !z->IsAlive) {
        if (ZombieState* idle = z->idleState.Get()) z->ChangeState(idle);
        return;
    }
    const float d = DistanceToTarget();
    // With a range of 2 and an escape limit of 12, a target at 2 is still fought, one at 5 is
    // chased, and one at 13 sends the zombie to idle, which drops it.
    if (d > z->targetAttackRange && !z->IsReactingToHit) {
        ZombieState* next = d <= z->targetEscapeLimit ? z->chaseState.Get() : z->idleState.Get();
        if (next) z->ChangeState(next);
        return;
    }
    if (Mover* m = z->Mover()) {
        Vec3 toTarget = target->Position() - z->node().Position();
        // Removing the height difference keeps the turn level, so a target on higher or lower
        // ground does not tilt the zombie.
        toTarget.y = 0.f;
        m->RotateTo(z->GetNode(), math::Normalize(toTarget), z->angularSpeed);
    }
}

// The target may have died or been dropped since the swing began; the Attackable is then null and
// the blow does nothing.
void ZombieState_Attack::Attack() {
    holdout::Zombie* z = Zombie();
    if (!z) return;
    if (holdout::Attackable* a = z->Attackable()) a->ApplyDamage(static_cast<float>(attackDamage), nullptr);
}

void ZombieState_Attack::OnExit() {
    ZombieState::OnExit();
    ListenToDamage(false);
    if (holdout::Zombie* z = Zombie()) z->SetRootMotion(false);
}

void ZombieState_Attack::Describe(Schema<ZombieState_Attack>& s) {
    s.Base<ZombieState>()
        .Field("attackSpeed", &ZombieState_Attack::attackSpeed)
        .Field("attackDamage", &ZombieState_Attack::attackDamage);
}

}  // namespace holdout
