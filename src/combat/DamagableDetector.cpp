#include "combat/DamagableDetector.h"

#include "combat/CharacterFOV.h"
#include "combat/DamagablePointer.h"
#include "platform/physics/Collider.h"

namespace holdout {

namespace {
using ColliderHandler = Delegate<void(Collider*)>;
}  // namespace

void DamagableDetector::OnStart() {
    CharacterFOV* fov = fOV.Get();
    if (!fov) return;
    const auto entered = ColliderHandler::Bind(this, &DamagableDetector::OnDamagableEntered);
    ListenUntilDestroyed(fov->TargetEnteredFOVEvent(), entered);
    // Every scan repeats the visible ones, so a target that revives in view is reported again.
    ListenUntilDestroyed(fov->TargetsInFOVEvent(), entered);
    ListenUntilDestroyed(fov->TargetExitFOVEvent(),
                         ColliderHandler::Bind(this, &DamagableDetector::OnDamagableExited));
}

IDamagable* DamagableDetector::TargetOf(Collider* collider) {
    if (!collider) return nullptr;
    // A collider without a pointer is not a target; the layers a detector looks at should carry one.
    auto* pointer = collider->GetComponent<DamagablePointer>();
    return pointer ? pointer->Damagable() : nullptr;
}

void DamagableDetector::OnDamagableEntered(Collider* collider) {
    IDamagable* target = TargetOf(collider);
    if (!target || target->HasDetected() || !target->IsDamagable()) return;
    DamagableChangedEvent.Invoke(target, true);
    target->SetHasDetected(true);
}

void DamagableDetector::OnDamagableExited(Collider* collider) {
    if (!collider) {
        // A collider in view was destroyed: its target cannot be named any more, so the
        // listeners are told to drop whatever of theirs is gone.
        DamagableChangedEvent.Invoke(nullptr, false);
        return;
    }
    IDamagable* target = TargetOf(collider);
    // Whoever loses sight of a claimed target ends the claim, even if another detector made it.
    if (!target || !target->HasDetected()) return;
    DamagableChangedEvent.Invoke(target, false);
    target->SetHasDetected(false);
}

void DamagableDetector::Describe(Schema<DamagableDetector>& s) {
    s.Field("fOV", &DamagableDetector::fOV);
}

}  // namespace holdout
