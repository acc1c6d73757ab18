/*
 * Steers the worker home and hands over to idle once it stands there with an empty load. This
 * state moves no items itself; it only looks at the load every frame, so a load that nobody takes
 * keeps the worker here.
 */
#include "workers/WorkerState_Unload.h"

#include "inventory/PlayerInventory.h"
#include "workers/WorkerState_Damage.h"
#include "workers/WorkerState_Idle.h"
#include "workers/WorkerState_Unload.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "player/Mover.h"
#include "workers/Worker.h"
#include "workers/WorkerResourceStorage.h"

namespace holdout {

void WorkerState_Unload::OnEnter() {
    holdout::Worker* w = Worker();
    if (!w) return;
    hasReached = false;
    w->SetCanMove(true);
    if (Animator* animator = w->MyAnimator()) {
        animator->CrossFade("Running", 0.1f, 0);
        animator->SetLayerWeight(1, 0.f);
    }
}

void WorkerState_Unload::OnUpdate() {
    holdout::Worker* w = Worker();
    WorkerResourceStorage* storage = w ? w->resourceStorage.Get() : nullptr;
    Node* rest = storage ? storage->WorkerRestPoint() : nullptr;
    if (!rest) return;
    const Vec3 restAt = rest->Position();
    w->Destination = restAt;
    const Vec3 at = w->node().Position();
    holdout::Mover* mover = w->Mover();
    // Compared at the worker's own height, so a rest point set higher or lower can still be
    // reached.
    if (mover && mover->HasRaeched(at, Vec3(restAt.x, at.y, restAt.z))) {
        // Lets the idle animation start once per visit and not on every frame of the wait.
        if (!hasReached) {
            if (Animator* animator = w->MyAnimator()) animator->CrossFade("Happy Idle", 0.1f, 0);
            hasReached = true;
        }
        if (w->IsEmpry()) {
            if (WorkerState* idle = w->idleState.Get()) w->ChangeState(idle);
        }
    } else {
        w->SetCanMove(true);
        w->SetIsMoving(true);
    }
}

void WorkerState_Unload::OnExit() {
    // Idle clears only the moving flag, so movement is barred here; the work state and this one
    // allow it again on entry.
    if (holdout::Worker* w = Worker()) w->SetCanMove(false);
}

}  // namespace holdout
