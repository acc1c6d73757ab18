/*
 * Drives a worker's body while its states decide what to do. Each update runs the states first and
 * then moves the agent toward Destination. The detector's reports keep three things in step: the
 * list of nodes in reach, the worker's subscription to each node's end, and the node's ApplyDamage
 * bound to DamageEvent, through which one swing reaches them all. Whatever adds or removes a node
 * must treat all three alike.
 */
#include "workers/Worker.h"

#include <algorithm>

#include "combat/DamagableDetector.h"
#include "combat/IDamagable.h"
#include "combat/Tool.h"
#include "core/ComponentExtensions.h"
#include "inventory/PlayerInventory.h"
#include "inventory/ScriptableInventoryItem.h"
#include "platform/anim/Animator.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Node.h"
#include "player/Mover.h"
#include "workers/WorkerResourceStorage.h"
#include "workers/WorkerState_Damage.h"
#include "workers/WorkerState_Idle.h"
#include "workers/WorkerState_Unload.h"

namespace holdout {

namespace {
using ZeroHPHandler = Delegate<void(IDamagable*, IInventory*)>;
using HitHandler = Delegate<void(float, IInventory*)>;
using DetectionHandler = Delegate<void(IDamagable*, bool)>;
/// Seconds after the start before the agent is put at the rest point (the mesh is built by then).
constexpr float kWarpDelay = 0.5f;
}  // namespace

// Without an inventory, a storage or a demanded item this is 0, so the worker counts as empty.
// With a capacity of 10, a load of 9 is neither full nor empty, and 10 is full.
int Worker::Carried() const {
    const WorkerInventory* inventory = Inventory.Get();
    const WorkerResourceStorage* storage = resourceStorage.Get();
    const ScriptableInventoryItem* item = storage ? storage->demandInfo.Item() : nullptr;
    return inventory && item ? inventory->GetItemAmount(item->ItemName()) : 0;
}

bool Worker::IsFull() const {
    return Carried() >= capacity;
}

bool Worker::IsEmpry() const {
    return Carried() == 0;
}

// Subscribers are called before the field changes, so a handler that asks IsMoving still gets the
// old value and must use its argument. Setting the same value again raises nothing.
void Worker::SetIsMoving(bool value) {
    if (value != isMoving_ && MoveStateChangeEvent.HasSubscribers()) MoveStateChangeEvent.Invoke(value);
    isMoving_ = value;
}

void Worker::OnCreate() {
    StateMachine<WorkerState>::OnCreate();
    mover = Ref<holdout::Mover>(GetComponent<holdout::Mover>());
    Inventory = Ref<WorkerInventory>(GetComponent<WorkerInventory>());
}

void Worker::OnStart() {
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &Worker::WarpToRestPoint), kWarpDelay);
    StateMachine<WorkerState>::OnStart();
    if (NavMeshAgent* a = agent.Get()) {
        // The agent is given its speeds once, here. SetLinearSpeed and SetAngularSpeed change only
        // the worker's fields and do not pass a later value on to it.
        a->speed = linearSpeed;
        a->angularSpeed = angularSpeed;
    }
    if (DamagableDetector* detector = damagableDetector.Get())
        ListenUntilDestroyed(detector->DamagableChangedEvent,
                             DetectionHandler::Bind(this, &Worker::OnResourceDamagableDetected));
}

// Without an agent, a storage or a rest point the worker simply stays where it stands.
void Worker::WarpToRestPoint() {
    NavMeshAgent* a = agent.Get();
    WorkerResourceStorage* storage = resourceStorage.Get();
    Node* rest = storage ? storage->WorkerRestPoint() : nullptr;
    if (a && rest) a->Warp(rest->Position());
}

void Worker::Update() {
    StateMachine<WorkerState>::Update();
    NavMeshAgent* a = agent.Get();
    holdout::Mover* m = mover.Get();
    // The states have already run, so a flag or Destination they set takes effect in this same
    // update. An agent that is not on the mesh is given no move.
    if (!canMove_ || !isMoving_ || !a || !m || !a->IsOnNavMesh()) return;
    // This is the straight line to the destination, which may differ from the way the agent walks
    // around obstacles.
    moveDirection_ = math::Normalize(Destination - node().Position());
    m->Move(a, Destination);
}

void Worker::OnDestroy() {
    // The nodes outlive the worker: none may keep a subscription to it. By identity, as each
    // node's subscription ends when it leaves reach or is used up, while the worker lives on.
    for (const Ref<IDamagable>& r : DamagablesInRange)
        if (IDamagable* d = r.Get())
            d->ZeroHPEvent().Remove(ZeroHPHandler::Bind(this, &Worker::OnDamagableZeroHP));
    DamagablesInRange.clear();
    DamageEvent.Clear();
}

// Clears out entries whose node no longer exists, and tells subscribers only if at least one was
// dropped.
void Worker::DropGoneDamagables() {
    const auto gone = [](const Ref<IDamagable>& r) { return !r; };
    if (std::erase_if(DamagablesInRange, gone) > 0 && DamagablesChangedEvent.HasSubscribers())
        DamagablesChangedEvent.Invoke(DamagablesInRange);
}

void Worker::OnResourceDamagableDetected(IDamagable* damagable, bool added) {
    // A null node cannot be looked up in the list, so the report is answered by sweeping out every
    // dead entry.
    if (!damagable) {
        DropGoneDamagables();
        return;
    }
    // Nodes of another kind are ignored on the way in and on the way out, so they never get into
    // the list or the swing.
    if (damagable->Item() != desiredItem) return;
    const auto isIt = [damagable](const Ref<IDamagable>& r) { return r.Is(damagable); };
    if (added) {
        // Listed twice it would be hit twice a swing.
        if (std::any_of(DamagablesInRange.begin(), DamagablesInRange.end(), isIt)) return;
        damagable->ZeroHPEvent().Add(ZeroHPHandler::Bind(this, &Worker::OnDamagableZeroHP));
        DamageEvent.Add(HitHandler::Bind(damagable, &IDamagable::ApplyDamage));
        DamagablesInRange.push_back(Ref<IDamagable>(damagable));
    } else {
        // A delegate bound again to the same object and method stands for the one added earlier,
        // which is how Remove finds it without a stored handle.
        damagable->ZeroHPEvent().Remove(ZeroHPHandler::Bind(this, &Worker::OnDamagableZeroHP));
        DamageEvent.Remove(HitHandler::Bind(damagable, &IDamagable::ApplyDamage));
        auto it = std::find_if(DamagablesInRange.begin(), DamagablesInRange.end(), isIt);
        if (it != DamagablesInRange.end()) DamagablesInRange.erase(it);
    }
    if (DamagablesChangedEvent.HasSubscribers()) DamagablesChangedEvent.Invoke(DamagablesInRange);
}

// A used-up node is taken out at once, without waiting for the detector to report it. With three
// nodes in reach and one felled, the next swing's DamageEvent goes to the other two.
void Worker::OnDamagableZeroHP(IDamagable* damagable, IInventory* /*inventory*/) {
    if (!damagable) return;
    damagable->ZeroHPEvent().Remove(ZeroHPHandler::Bind(this, &Worker::OnDamagableZeroHP));
    DamageEvent.Remove(HitHandler::Bind(damagable, &IDamagable::ApplyDamage));
    auto it = std::find_if(DamagablesInRange.begin(), DamagablesInRange.end(),
                           [damagable](const Ref<IDamagable>& r) { return r.Is(damagable); });
    if (it != DamagablesInRange.end()) DamagablesInRange.erase(it);
    if (DamagablesChangedEvent.HasSubscribers()) DamagablesChangedEvent.Invoke(DamagablesInRange);
}

// Only the choice of target is forgotten here; the list of nodes in reach is kept by
// OnDamagableZeroHP.
void Worker::OnTargetZeroHP(IDamagable* /*damagable*/, IInventory* /*inventory*/) {
    DoesHaveTarget = false;
    Target.Reset();
}

void Worker::Describe(Schema<Worker>& s) {
    s.Base<StateMachine<WorkerState>>()
        .Field("idleState", &Worker::idleState)
        .Field("damageState", &Worker::damageState)
        .Field("unloadState", &Worker::unloadState)
        .Field("resourceStorage", &Worker::resourceStorage)
        .Field("capacity", &Worker::capacity)
        .Field("myAnimator", &Worker::myAnimator)
        .Field("damagableDetector", &Worker::damagableDetector)
        .Field("desiredItem", &Worker::desiredItem)
        .Field("agent", &Worker::agent)
        .Field("linearSpeed", &Worker::linearSpeed)
        .Field("angularSpeed", &Worker::angularSpeed);
}

}  // namespace holdout
