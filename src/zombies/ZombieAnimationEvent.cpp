/*
 * Forwards clip events through the authored zombie reference, and ignores an event when the zombie
 * or the expected state type is absent. The death event goes to the zombie itself, the others to
 * its states.
 */
#include "zombies/ZombieAnimationEvent.h"

#include "zombies/Zombie.h"
#include "zombies/ZombieState_Attack.h"
#include "zombies/ZombieState_Idle.h"
#include "zombies/ZombieState_ReactToHit.h"

namespace holdout {

void ZombieAnimationEvent::OnStandUpAnimEnd() {
    Zombie* z = zombie.Get();
    if (ZombieState_Idle* idle = z ? z->Idle() : nullptr) idle->OnStandingUpAnimEnded();
}

void ZombieAnimationEvent::OnAttack() {
    Zombie* z = zombie.Get();
    if (auto* attack = z ? dynamic_cast<ZombieState_Attack*>(z->attackState.Get()) : nullptr)
        attack->Attack();
}

void ZombieAnimationEvent::AfterDeath() {
    if (Zombie* z = zombie.Get()) z->AfterDeathAnim(0.5f);
}

// Raises a flag and leaves the state change to other code.
void ZombieAnimationEvent::AfterReactAnim() {
    Zombie* z = zombie.Get();
    if (auto* react = z ? dynamic_cast<ZombieState_ReactToHit*>(z->reactToHitState.Get()) : nullptr)
        react->IsReactDone = true;
}

}  // namespace holdout
