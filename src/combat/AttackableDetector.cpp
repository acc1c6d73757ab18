/*
 * Turns the field of view's collider events into added and removed reports, using the detected
 * flag on the target itself to decide whether a report is due. Colliders that lead to no
 * attackable are ignored.
 */
#include "combat/AttackableDetector.h"

#include "combat/AttackablePointer.h"
#include "combat/CharacterFOV.h"
#include "platform/physics/Collider.h"

namespace holdout {

namespace {
using ColliderHandler = Delegate<void(Collider*)>;

Attackable* AttackableOf(Collider* collider) {
    if (!collider) return nullptr;
    auto* pointer = collider->GetComponent<AttackablePointer>();
    return pointer ? pointer->Attackable() : nullptr;
}
}  // namespace

void AttackableDetector::OnStart() {
    CharacterFOV* fov = fOV.Get();
    if (!fov) return;
    const auto entered = ColliderHandler::Bind(this, &AttackableDetector::OnAttackableEntered);
    ListenUntilDestroyed(fov->TargetEnteredFOVEvent(), entered);
    // Every scan repeats the visible ones: a zombie that stood up in view is reported then.
    ListenUntilDestroyed(fov->TargetsInFOVEvent(), entered);
    ListenUntilDestroyed(fov->TargetExitFOVEvent(),
                         ColliderHandler::Bind(this, &AttackableDetector::OnAttackableExited));
}

void AttackableDetector::OnAttackableEntered(Collider* collider) {
    Attackable* target = AttackableOf(collider);
    // A second collider of the same target, or the next scan's repeat, stops at the flag; a target
    // not yet damagable stays unflagged, so a later scan can still report it.
    if (!target || target->HasDetected() || !target->IsDamagable()) return;
    AttackableChangedEvent.Invoke(target, true);
    target->SetHasDetected(true);
}

void AttackableDetector::OnAttackableExited(Collider* collider) {
    Attackable* target = AttackableOf(collider);
    // IsDamagable is not asked here: a target that stopped being damagable after it was reported
    // still has to be reported as removed.
    if (!target || !target->HasDetected()) return;
    AttackableChangedEvent.Invoke(target, false);
    target->SetHasDetected(false);
}

void AttackableDetector::Describe(Schema<AttackableDetector>& s) {
    s.Field("fOV", &AttackableDetector::fOV);
}

}  // namespace holdout
