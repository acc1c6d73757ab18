/*
 * Decides what a worker does between jobs. OnUpdate tests in a fixed order: full storage, full
 * load, a node in range or a chosen target, and last the need to scan. ScanLoop runs beside it as
 * a routine and sets the target through Choose; a later OnUpdate sees DoesHaveTarget and changes
 * to the work state. hasScanStarted and scanRoutine together keep a second loop from starting, and
 * OnExit stops the one that runs.
 */
#include "workers/WorkerState_Idle.h"

#include "inventory/PlayerInventory.h"
#include "workers/WorkerState_Damage.h"
#include "workers/WorkerState_Idle.h"
#include "workers/WorkerState_Unload.h"

#include "camera/CameraFollow.h"
#include "combat/IDamagable.h"
#include "core/LevelNumber.h"
#include "core/WorkersDamagablesList.h"
#include "platform/anim/Animator.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Random.h"
#include "platform/scene/Node.h"
#include "player/Mover.h"
#include "workers/Worker.h"
#include "workers/WorkerResourceStorage.h"

namespace holdout {

namespace {
constexpr float kFirstScanDelay = 0.5f;
/// Above this level a worker entering idle starts looking at once rather than a frame later.
constexpr int kEagerScanLevel = 3;
}  // namespace

// A missing worker or storage counts as not full, so it does not hold the worker back.
bool WorkerState_Idle::StorageFull() const {
    const holdout::Worker* w = Worker();
    const WorkerResourceStorage* storage = w ? w->resourceStorage.Get() : nullptr;
    return storage && storage->IsFull();
}

void WorkerState_Idle::OnInit() {
    // Built once here, so a later change of scanInterval does not alter the pace of the loop.
    scanWait = WaitForSeconds(scanInterval);
}

void WorkerState_Idle::StartScanLoop() {
    hasScanStarted = true;
    scanRoutine = StartRoutine(ScanLoop());
}

void WorkerState_Idle::ShowZzz() {
    // The sign follows the storage and not sleeping_.
    if (Node* sign = zzz.Get()) sign->SetActive(StorageFull());
}

void WorkerState_Idle::Sleep(bool on) {
    // OnUpdate calls this every frame; without the check the crossfade would restart each time and
    // the clip would never get going.
    if (sleeping_ == on) return;
    sleeping_ = on;
    holdout::Worker* w = Worker();
    if (Animator* animator = w ? w->MyAnimator() : nullptr)
        animator->CrossFade(on ? "Sleep" : "Happy Idle", 0.1f, 0);
}

void WorkerState_Idle::OnEnter() {
    holdout::Worker* w = Worker();
    if (!w) return;
    hasScanStarted = false;
    // Set directly and not through Sleep, since the crossfade to Happy Idle follows here anyway.
    sleeping_ = false;
    w->SetIsMoving(false);
    if (Animator* animator = w->MyAnimator()) {
        animator->CrossFade("Happy Idle", 0.1f, 0);
        animator->SetLayerWeight(1, 0.f);
    }
    // Level 4 is the first to scan on entry. A routine still running is left alone, so two loops
    // never choose side by side.
    if (!w->DoesHaveTarget && !StorageFull() && !scanRoutine.IsRunning() &&
        LevelNumber::Value() > kEagerScanLevel)
        StartScanLoop();
    ShowZzz();
}

void WorkerState_Idle::OnUpdate() {
    holdout::Worker* w = Worker();
    if (!w) return;
    holdout::Mover* mover = w->Mover();
    WorkerResourceStorage* storage = w->resourceStorage.Get();
    if (StorageFull()) {
        Node* rest = storage->WorkerRestPoint();
        const Vec3 at = w->node().Position();
        // The worker's own height replaces that of the rest point, so only the distance along the
        // ground counts. Without a rest point or mover it sleeps where it stands.
        if (rest && mover && !mover->HasRaeched(Vec3(rest->Position().x, at.y, rest->Position().z))) {
            if (WorkerState* unload = w->unloadState.Get()) w->ChangeState(unload);
        } else {
            Sleep(true);
        }
        ShowZzz();
        return;
    }
    Sleep(false);
    ShowZzz();
    if (w->IsFull()) {
        if (WorkerState* unload = w->unloadState.Get()) w->ChangeState(unload);
        return;
    }
    if (!w->DamagablesInRange.empty() || w->DoesHaveTarget) {
        // A node in view becomes the target when none is chosen: without one the work state
        // would hand straight back, and the worker would stand by that node for ever.
        if (!w->DoesHaveTarget) Choose(w->DamagablesInRange.front().Get());
        if (WorkerState* damage = w->damageState.Get()) w->ChangeState(damage);
        return;
    }
    // Starts the loop for low levels, and for a worker that entered while the storage was full and
    // has since woken.
    if (!hasScanStarted && !scanRoutine.IsRunning()) StartScanLoop();
    if (const CameraFollow* camera = CameraFollow::Instance.Get()) {
        const Vec3 toCamera = math::Normalize(camera->GetNode()->Position() - w->node().Position());
        const Vec3 flat(toCamera.x, 0.f, toCamera.z);
        if (math::Magnitude(flat) > math::VectorEpsilon) w->node().SetForward(flat);
    }
}

void WorkerState_Idle::OnExit() {
    // Otherwise Scan2 would go on choosing new targets while the worker walks, cuts or unloads.
    StopRoutine(scanRoutine);
    Sleep(false);
    ShowZzz();
}

Routine WorkerState_Idle::ScanLoop() {
    // The flag is cleared only after the delay, so a loop stopped during it makes the next one
    // wait again. Later loops scan at once.
    if (isAtStart) {
        co_await Seconds(kFirstScanDelay);
        isAtStart = false;
    }
    while (true) {
        Scan2();
        co_await scanWait;
    }
}

void WorkerState_Idle::Scan2() {
    holdout::Worker* w = Worker();
    if (!w) return;
    // The candidates are this scan's alone: a node felled since an earlier scan is no candidate.
    allValiddamagables.clear();
    // Empty references are skipped before Item() is read.
    for (const Ref<IDamagable>& r : WorkersDamagablesList::Value())
        if (IDamagable* d = r.Get(); d && d->Item() == w->DesiredItem()) allValiddamagables.push_back(r);
    if (allValiddamagables.empty()) return;
    // Relies on Range leaving out its upper bound: with 3 candidates pick is 0, 1 or 2. The return
    // above keeps an empty list from being indexed.
    const int pick = Random::Range(0, static_cast<int>(allValiddamagables.size()));
    Choose(allValiddamagables[static_cast<size_t>(pick)].Get());
}

void WorkerState_Idle::Choose(IDamagable* chosen) {
    holdout::Worker* w = Worker();
    if (!w || !chosen) return;
    // Bound to the worker and not to this state, so the felling is still reported after idle has
    // been left.
    chosen->ZeroHPEvent().Add(
        Delegate<void(IDamagable*, IInventory*)>::Bind(w, &holdout::Worker::OnTargetZeroHP));
    // Both are set together, because the work state goes back to idle if either is missing.
    w->Target = Ref<Node>(chosen->Transform());
    w->DoesHaveTarget = true;
}

void WorkerState_Idle::Describe(Schema<WorkerState_Idle>& s) {
    s.Base<WorkerState>()
        .Field("scanRange", &WorkerState_Idle::scanRange)
        .Field("scanInterval", &WorkerState_Idle::scanInterval)
        .Field("damagablesLayer", &WorkerState_Idle::damagablesLayer)
        .Field("zzz", &WorkerState_Idle::zzz);
}

}  // namespace holdout
