/*
 * Drives a worker while it harvests: each update leaves for unloading or idling, walks toward the
 * target, or stops near it and turns to face it. The animation follows events instead: changes of
 * the move state and of the nodes in range both lead to HandleDamagingAnim, which plays the chop
 * on layer 1 during a run and on layer 0 when standing. Damage passes the hit on through the
 * worker's DamageEvent. Both handlers are added in OnEnter and removed in OnExit, so the two must
 * stay paired.
 */
#include "workers/WorkerState_Damage.h"

#include "inventory/PlayerInventory.h"
#include "workers/WorkerState_Damage.h"
#include "workers/WorkerState_Idle.h"
#include "workers/WorkerState_Unload.h"

#include <cmath>

#include "combat/Tool.h"
#include "platform/anim/Animator.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Node.h"
#include "player/Mover.h"
#include "workers/WorkerResourceStorage.h"

namespace holdout {

namespace {
/// It stops this close to its node (or at the mover's stopping distance, if larger).
constexpr float kReachDistance = 3.5f;
using MoveHandler = Delegate<void(bool)>;
using ListHandler = Delegate<void(const Worker::Damagables&)>;

// Drops the completed loops and keeps the position within the current one: 2.75 gives 0.75.
float Phase(float normalizedTime) {
    return normalizedTime - std::floor(normalizedTime);
}
}  // namespace

void WorkerState_Damage::OnInit() {
    HoldTool();
}

void WorkerState_Damage::HoldTool() {
    holdout::Worker* w = Worker();
    Tool* tool = Tool::Create(refrenceTool);
    if (!w || !tool) return;
    tool->node().SetParent(toolSpawnPlace.Get(), false);
    // These values are local, so they are reset after the parenting; the tool then sits exactly in
    // the hand whatever pose its template had.
    tool->node().SetLocalPosition(Vec3(0.f));
    tool->node().SetLocalEulerAngles(Vec3(0.f));
    tool->node().SetLocalScale(Vec3(1.f));
    w->CurrentTool = Ref<Tool>(tool);
}

void WorkerState_Damage::OnEnter() {
    holdout::Worker* w = Worker();
    if (!w) return;
    // hasDamagable is refreshed only after the next physics step; until then it keeps the value
    // from the previous stay in this state.
    StartRoutine(CheckForDamagables(!w->DamagablesInRange.empty()));
    // By identity: heard from entering this state to leaving it, not for the state's whole life.
    w->MoveStateChangeEvent.Add(MoveHandler::Bind(this, &WorkerState_Damage::OnMoveStateChanged));
    w->DamagablesChangedEvent.Add(ListHandler::Bind(this, &WorkerState_Damage::OnDamagablesChanged));
    w->SetCanMove(true);
    w->SetIsMoving(w->DoesHaveTarget);
    if (Animator* animator = w->MyAnimator()) {
        animator->SetFloat("SteadyDamageSpeed", damageSpeed);
        animator->SetFloat("MovingDamageSpeed", damageSpeed);
    }
}

// anyInRange is a copy made at the call, so a change of the list during the wait arrives through
// another DamagablesChangedEvent and its own routine.
Routine WorkerState_Damage::CheckForDamagables(bool anyInRange) {
    co_await waitForPhysicsStep;
    hasDamagable = anyInRange;
    if (holdout::Worker* w = Worker()) HandleDamagingAnim(w->IsMoving(), false);
}

void WorkerState_Damage::OnMoveStateChanged(bool moving) {
    HandleDamagingAnim(moving, false);
}

void WorkerState_Damage::OnDamagablesChanged(const Worker::Damagables& list) {
    StartRoutine(CheckForDamagables(!list.empty()));
}

// Moves the chop between layers without restarting the swing: the phase is taken from one layer
// and handed to the clip on the other. A standing chop at 3.4 loops goes on over the run at 0.4.
void WorkerState_Damage::HandleDamagingAnim(bool moving, bool start) {
    holdout::Worker* w = Worker();
    Animator* animator = w ? w->MyAnimator() : nullptr;
    if (!animator) return;
    // A full worker stops chopping even with nodes still in range.
    const bool cuts = hasDamagable && !w->IsFull();
    if (moving) {
        // Must be read before the cross-fade to "Running" replaces the state on layer 0, or the
        // swing's position is lost.
        const float t = start ? 0.f : Phase(animator->GetCurrentStateNormalizedTime(0));
        animator->SetLayerWeight(1, 0.f);
        animator->CrossFade("Running", 0.f, 0, 0.f);
        if (cuts) {
            animator->SetLayerWeight(1, 1.f);
            animator->CrossFade("CH@Cut", 0.f, 1, t);
        }
    } else {
        // Read before "Empty" takes over layer 1, for the same reason.
        const float t = start ? 0.f : Phase(animator->GetCurrentStateNormalizedTime(1));
        animator->CrossFade("Empty", 0.1f, 1);
        animator->SetLayerWeight(1, 0.f);
        // Standing with nothing to cut it waits rather than running on the spot.
        animator->CrossFade(cuts ? "CH@Cut" : "Happy Idle", cuts ? 0.f : 0.1f, 0, cuts ? t : 0.f);
    }
}

void WorkerState_Damage::OnUpdate() {
    holdout::Worker* w = Worker();
    if (!w) return;
    const WorkerResourceStorage* storage = w->resourceStorage.Get();
    // Fullness is tested before the target, so a worker that fills up as its node falls goes to
    // unload and not to idle.
    if (w->IsFull() || (storage && storage->IsFull())) {
        if (WorkerState* unload = w->unloadState.Get()) w->ChangeState(unload);
        return;
    }
    Node* target = w->Target.Get();
    if (!w->DoesHaveTarget || !target) {
        if (WorkerState* idle = w->idleState.Get()) w->ChangeState(idle);
        return;
    }
    const Vec3 at = w->node().Position();
    const Vec3 targetAt = target->Position();
    holdout::Mover* mover = w->Mover();
    if (mover && mover->HasRaeched(at, targetAt, kReachDistance)) {
        const Vec3 facing = math::Normalize(targetAt - at);
        const Vec3 flat(facing.x, 0.f, facing.z);
        // Height is dropped so the worker turns without tilting. A target straight above or below
        // leaves almost no flat direction, and the old facing then stays.
        if (math::Magnitude(flat) > math::VectorEpsilon) w->node().SetForward(flat);
        if (w->IsMoving()) {
            w->SetCanMove(false);
            w->SetIsMoving(false);
        }
    } else {
        // Written on each update while out of reach, so the walk follows the target's current
        // position.
        w->Destination = targetAt;
        if (!w->IsMoving()) {
            w->SetCanMove(true);
            w->SetIsMoving(true);
        }
    }
}

void WorkerState_Damage::Damage() {
    holdout::Worker* w = Worker();
    const Tool* tool = w ? w->CurrentTool.Get() : nullptr;
    if (!tool || !w->DamageEvent.HasSubscribers()) return;
    w->DamageEvent.Invoke(static_cast<float>(tool->Damage()), w->Inventory.Get());
}

void WorkerState_Damage::OnExit() {
    holdout::Worker* w = Worker();
    if (!w) return;
    // Takes off what OnEnter added; a handler left behind would go on changing the animation while
    // another state runs.
    w->MoveStateChangeEvent.Remove(MoveHandler::Bind(this, &WorkerState_Damage::OnMoveStateChanged));
    w->DamagablesChangedEvent.Remove(ListHandler::Bind(this, &WorkerState_Damage::OnDamagablesChanged));
    if (Animator* animator = w->MyAnimator()) {
        // Only the upper layer is cleared here; layer 0 keeps its clip until something else
        // changes it.
        animator->CrossFade("Empty", 0.1f, 1);
        animator->SetLayerWeight(1, 0.f);
    }
}

void WorkerState_Damage::Describe(Schema<WorkerState_Damage>& s) {
    s.Base<WorkerState>()
        .Field("damageSpeed", &WorkerState_Damage::damageSpeed)
        .Field("toolSpawnPlace", &WorkerState_Damage::toolSpawnPlace)
        .Field("refrenceTool", &WorkerState_Damage::refrenceTool);
}

}  // namespace holdout
