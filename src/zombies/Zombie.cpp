/*
 * Runs a zombie's body from spawning to removal, while its states decide where it goes and whom it
 * attacks. The states set the target position and the movement flags, and the physics step turns
 * them into agent movement. Death comes through the health handler's zero event or through contact
 * with the shield. Dying releases the target and tells listeners such as the spawner; removal is a
 * separate, delayed step that first puts the tool away.
 */
#include "zombies/Zombie.h"

#include "combat/Attackable.h"
#include "combat/Tool.h"
#include "combat/ZombieToolSelector.h"
#include "core/ComponentExtensions.h"
#include "core/SimpleTrigger.h"
#include "core/ZombieTouchedShieldEvent.h"
#include "inventory/ScriptableInventoryItem.h"
#include "platform/anim/Animator.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "player/Mover.h"
#include "zombies/ZombieHPHandler.h"
#include "zombies/ZombieState_Idle.h"

namespace holdout {

namespace {
using ZeroHPHandler = Delegate<void(IDamagable*, IInventory*)>;
using ColliderHandler = Delegate<void(Collider*)>;
}  // namespace

Zombie* Zombie::Create(const TemplateRef<Zombie>& tmpl, Node* parent, const Vec3& pos) {
    const Template* t = tmpl.Get();
    if (!t) return nullptr;
    Node* n = t->Instantiate(pos, QuatIdentity, parent);
    // A template whose root carries no Zombie yields null, so callers have to check the result.
    Zombie* zombie = n ? n->GetComponent<Zombie>() : nullptr;
    if (!zombie) return nullptr;
    // Puts the agent itself at the spawn point, as PhysicsUpdate moves nothing while the agent is
    // off the mesh.
    if (NavMeshAgent* a = zombie->agent.Get()) a->Warp(pos);
    zombie->IsJustSpawned = true;
    if (ZombieHPHandler* health = zombie->hPHandler.Get()) health->Revive();
    zombie->SetRootMotion(false);
    return zombie;
}

ZombieState_Idle* Zombie::Idle() const {
    // Null when idleState is unset or is a state of another type, which is why the spawners test
    // it.
    return dynamic_cast<ZombieState_Idle*>(idleState.Get());
}

void Zombie::SetAttackable(holdout::Attackable* a) {
    attackable_ = Ref<holdout::Attackable>(a);
}

void Zombie::Play(const char* state, float offset) {
    if (Animator* animator = myAnimator.Get()) animator->CrossFade(state, 0.f, 0, offset);
}

void Zombie::SetRootMotion(bool on) {
    if (Animator* animator = myAnimator.Get()) animator->SetApplyRootMotion(on);
}

void Zombie::OnCreate() {
    StateMachine<ZombieState>::OnCreate();
    mover = Ref<holdout::Mover>(GetComponent<holdout::Mover>());
    agent = Ref<NavMeshAgent>(GetComponent<NavMeshAgent>());
}

void Zombie::HoldTool() {
    ZombieToolSelector* selector = toolSelector.Get();
    if (!selector) return;
    Tool* tool = Tool::Create(selector->currentToolRefrence());
    if (!tool) return;
    // The parent comes first, so that the local values below are relative to the hand and the tool
    // sits exactly on it.
    tool->node().SetParent(toolSpawnPlace.Get(), false);
    tool->node().SetLocalPosition(Vec3(0.f));
    tool->node().SetLocalEulerAngles(Vec3(0.f));
    tool->node().SetLocalScale(Vec3(1.f));
    CurrentTool = Ref<Tool>(tool);
}

void Zombie::OnStart() {
    StateMachine<ZombieState>::OnStart();
    HoldTool();
    if (ZombieHPHandler* health = hPHandler.Get())
        ListenUntilDestroyed(health->ZeroHPEvent(), ZeroHPHandler::Bind(this, &Zombie::OnDied));
    if (SimpleTrigger* t = trigger.Get())
        ListenUntilDestroyed(t->onTriggerEnterEvent, ColliderHandler::Bind(this, &Zombie::OnTouchedShield));
}

void Zombie::PhysicsUpdate() {
    holdout::Mover* m = mover.Get();
    NavMeshAgent* a = agent.Get();
    // Both flags are needed: canMove_ permits walking and isMoving_ asks for it. Both start false,
    // so a new zombie stands still until something sets them.
    if (!canMove_ || !isMoving_ || !m || !a || !a->IsOnNavMesh()) return;
    const float dt = Time::FixedDeltaTime();
    // The straight direction to the goal, taken before the step; the mover gets the goal itself,
    // not this vector.
    moveDirection_ = math::Normalize(TargetPos - node().Position());
    // Speeds are scaled to one physics step: 2.5 m/s with multiplier 1 and a step of 0.02 s gives
    // 0.05 m.
    m->Move(a, TargetPos, linearSpeed * SpeedMultiplier * dt, angularSpeed * dt, true);
}

void Zombie::OnDisable() {
    // Nothing tweens the hit reaction: there is no tween to stop.
}

void Zombie::OnDestroy() {
    // Whoever the zombie was after outlives it: neither it nor its tool selector may be called
    // back once they are gone.
    DropTarget(toolSelector.Unchecked());
    DeathEvent.Clear();
}

void Zombie::DropTarget() {
    DropTarget(toolSelector.Get());
}

// By identity: the target is heard while it is the one the zombie is after.
void Zombie::DropTarget(ZombieToolSelector* selector) {
    // When the target is already gone there is nothing to unsubscribe from, and only the
    // references are cleared.
    if (holdout::Attackable* a = attackable_.Get()) {
        a->ZeroHPEvent().Remove(ZeroHPHandler::Bind(this, &Zombie::OnTargetDied));
        // Reports the target as no longer detected, so the selector does not go on counting it.
        if (selector) selector->OnDamagableDetection(a, false);
    }
    Target.Reset();
    attackable_.Reset();
}

void Zombie::OnTargetDied(IDamagable* damagable, IInventory* /*inventory*/) {
    // Unsubscribes from the target that reported its death, not from attackable_. Unlike
    // DropTarget, this does not notify the tool selector.
    if (damagable) damagable->ZeroHPEvent().Remove(ZeroHPHandler::Bind(this, &Zombie::OnTargetDied));
    Target.Reset();
    attackable_.Reset();
}

void Zombie::OnDied(IDamagable* /*damagable*/, IInventory* /*inventory*/) {
    // Cleared before the event below, so listeners already see a dead zombie.
    IsAlive = false;
    // The dead chase no one.
    DropTarget();
    // Raised last, with the target already released. A spawner listening here drops the zombie
    // from its list and lowers its count, which makes room for the next top-up.
    DeathEvent.Invoke(this);
}

void Zombie::OnTouchedShield(Collider* collider) {
    // The IsAlive test makes a second contact do nothing, so the particles and the shield event
    // come once per zombie.
    if (!collider || !shieldLayer.Contains(collider->GetNode()->Layer()) || !IsAlive) return;
    const Vec3 position = node().Position();
    ParticlePool::Create(shieldDeathParticle, position + Vec3(0.f, 1.5f, 0.f), 3.f, true, true, 0.f);
    ParticlePool::Create(shieldDeathParticle_1, position, 5.f, true, true, 0.f);
    ParticlePool::Create(shieldDeathParticle_2, position + node().Forward() * 0.15f + Vec3(0.f, 1.f, 0.f),
                         2.f, true, true, 0.4f);
    // Set before the health handler is told, so that a further contact during that call is turned
    // away above.
    IsAlive = false;
    if (ZombieHPHandler* health = hPHandler.Get()) {
        health->currentHP = 0.f;
        health->OnZeroHP(nullptr);
    }
    // The body skips its death clip: it goes on the frame after next.
    ComponentExtensions::Invoke(this, Delegate<void()>([this] { AfterDeathAnim(0.f); }));
    // Sends the position read on entry, so it matches where the particles were placed.
    ZombieTouchedShieldEvent::Invoke(position);
}

// Works in two steps: the tool is put away now, and the destruction is scheduled through another
// Invoke, which starts the delay.
void Zombie::AfterDeathAnim(float delay) {
    if (Tool* tool = CurrentTool.Get()) {
        // Resetting the reference first means a second call finds no tool to put away.
        CurrentTool.Reset();
        // A tool already back in its pool is left alone, since it is no longer this zombie's to
        // switch off.
        if (!tool->IsInPool()) tool->node().SetActive(false);
    }
    ComponentExtensions::Invoke(this, Delegate<void()>([this, delay] { DestroyLater(delay); }));
}

void Zombie::DestroyLater(float delay) {
    // Zero or less destroys at once; a delay of 2 waits two more seconds from here.
    if (delay <= 0.f) {
        Destroy(GetNode());
        return;
    }
    ComponentExtensions::Invoke(this, Delegate<void()>([this] { Destroy(GetNode()); }), delay);
}

void Zombie::Describe(Schema<Zombie>& s) {
    // Only authored fields are named after the base's own; run-time state such as TargetPos and
    // IsAlive stays out.
    s.Base<StateMachine<ZombieState>>()
        .Field("idleState", &Zombie::idleState)
        .Field("chaseState", &Zombie::chaseState)
        .Field("attackState", &Zombie::attackState)
        .Field("reactToHitState", &Zombie::reactToHitState)
        .Field("targetAttackRange", &Zombie::targetAttackRange)
        .Field("targetEscapeLimit", &Zombie::targetEscapeLimit)
        .Field("toolSelector", &Zombie::toolSelector)
        .Field("hPHandler", &Zombie::hPHandler)
        .Field("myAnimator", &Zombie::myAnimator)
        .Field("linearSpeed", &Zombie::linearSpeed)
        .Field("angularSpeed", &Zombie::angularSpeed)
        .Field("damageForce", &Zombie::damageForce)
        .Field("damageCurve", &Zombie::damageCurve)
        .Field("trigger", &Zombie::trigger)
        .Field("shieldLayer", &Zombie::shieldLayer)
        .Field("shieldDeathParticle", &Zombie::shieldDeathParticle)
        .Field("shieldDeathParticle_1", &Zombie::shieldDeathParticle_1)
        .Field("shieldDeathParticle_2", &Zombie::shieldDeathParticle_2)
        .Field("toolSpawnPlace", &Zombie::toolSpawnPlace)
        .Field("rewardItem", &Zombie::rewardItem)
        .Field("rewardCount", &Zombie::rewardCount);
}

}  // namespace holdout
