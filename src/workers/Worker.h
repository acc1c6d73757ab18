// A storage's worker: a freed survivor that harvests on its own for ever. It picks a standing node
// of its kind from the workers' list, walks there on the navigation mesh, cuts every node of its
// kind in view with one swing, and when its load (or its storage) is full walks back to the rest
// point, where the storage's load station empties it. While the storage is full it sleeps there.
#pragma once

#include <vector>

#include "core/StateMachine.h"
#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Action.h"
#include "platform/scene/Ref.h"
#include "player/Imover.h"
#include "workers/WorkerState.h"

namespace holdout {

class Animator;
class DamagableDetector;
class IDamagable;
class IInventory;
class Mover;
class NavMeshAgent;
class ScriptableInventoryItem;
class Tool;
class WorkerInventory;
class WorkerResourceStorage;
class WorkerState_Damage;
class WorkerState_Idle;
class WorkerState_Unload;

class Worker : public StateMachine<WorkerState>, public Imover {
public:
    using Damagables = std::vector<Ref<IDamagable>>;

    // ---- authored ----
    Ref<WorkerState_Idle> idleState;
    Ref<WorkerState_Damage> damageState;
    Ref<WorkerState_Unload> unloadState;
    Ref<WorkerResourceStorage> resourceStorage;
    /// How many of the storage's demanded item it carries at most.
    int capacity = 10;
    Ref<Animator> myAnimator;
    Ref<DamagableDetector> damagableDetector;
    /// The kind of node it harvests (compared with a node's Item).
    ScriptableInventoryItem* desiredItem = nullptr;
    Ref<NavMeshAgent> agent;
    float linearSpeed = 3.5f;
    /// Degrees per second, given to the agent.
    float angularSpeed = 360.f;

    // ---- found on creation ----
    Ref<holdout::Mover> mover;
    Ref<WorkerInventory> Inventory;

    // ---- run time ----
    /// The node it walks to.
    Ref<Node> Target;
    bool DoesHaveTarget = false;
    /// Where the agent is sent.
    Vec3 Destination{0.f};
    /// Reported nodes of its kind, in report order; one swing hits them all.
    Damagables DamagablesInRange;
    /// The tool in its hand.
    Ref<Tool> CurrentTool;
    /// (damage, the damager's inventory): the ApplyDamage of every node in range.
    Action<float, IInventory*> DamageEvent;
    /// Raised before IsMoving takes a different value.
    Action<bool> MoveStateChangeEvent;
    /// Raised with DamagablesInRange after every change.
    Action<const Damagables&> DamagablesChangedEvent;

    /// It carries `capacity` or more of the storage's demanded item.
    bool IsFull() const;
    /// It carries none of it.
    bool IsEmpry() const;
    /// The carried amount of the storage's demanded item.
    int Carried() const;
    Animator* MyAnimator() const { return myAnimator.Get(); }
    holdout::Mover* Mover() const { return mover.Get(); }
    ScriptableInventoryItem* DesiredItem() const { return desiredItem; }

    // ---- Imover ----
    bool CanMove() const override { return canMove_; }
    void SetCanMove(bool value) override { canMove_ = value; }
    bool IsMoving() const override { return isMoving_; }
    void SetIsMoving(bool value) override;
    Vec3 MoveDirection() const override { return moveDirection_; }
    void SetMoveDirection(const Vec3& value) override { moveDirection_ = value; }
    float AngularSpeed() const override { return angularSpeed; }
    void SetAngularSpeed(float value) override { angularSpeed = value; }
    float LinearSpeed() const override { return linearSpeed; }
    void SetLinearSpeed(float value) override { linearSpeed = value; }
    Node* Transform() const override { return GetNode(); }

    void OnResourceDamagableDetected(IDamagable* damagable, bool added);
    void OnDamagableZeroHP(IDamagable* damagable, IInventory* inventory);
    /// The chosen node was felled (by anyone): the worker chooses again.
    void OnTargetZeroHP(IDamagable* damagable, IInventory* inventory);

    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(Schema<Worker>& s);

private:
    void WarpToRestPoint();
    void DropGoneDamagables();

    bool canMove_ = false;
    bool isMoving_ = false;
    Vec3 moveDirection_{0.f};
};

}  // namespace holdout
