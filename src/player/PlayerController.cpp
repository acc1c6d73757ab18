/*
 * Turns joystick and speed-ramp events into stored movement values, which PhysicsUpdate hands to
 * the Mover; the handlers themselves touch the body only to stop or place it. A touch sets
 * isMoving_, drags supply direction and magnitude, and the ramp-down shrinks that magnitude to
 * zero before the flag is cleared. Detector reports fill two target lists, which a target leaves
 * by a removal report, by reaching zero hit points or by being pruned once destroyed.
 * ChangeToWorkStateIfTargets picks the work state from those lists. OnCreate must come before
 * OnStart and PhysicsUpdate, because it finds the mover and the body.
 */
#include "player/PlayerController.h"

#include <algorithm>

#include "combat/AttackableDetector.h"
#include "combat/DamagableDetector.h"
#include "core/LevelNumber.h"
#include "core/ParticlePool.h"
#include "core/PlayerFootStepEvent.h"
#include "core/PlayerProvider.h"
#include "inventory/IInventory.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "player/InputProvider.h"
#include "player/Mover.h"
#include "player/PlayerSpeedHandler.h"

namespace holdout {

namespace {

// Lifts the dust above the node's origin: a node at y 1.88 gets its particles at y 2.08.
const Vec3 kFootStepOffset{0.f, 0.2f, 0.f};

using TouchHandler = Delegate<void(bool)>;
using DragHandler = Delegate<void(Vec3, float)>;
using ZeroHPHandler = Delegate<void(IDamagable*, IInventory*)>;
using HitHandler = Delegate<void(float, IInventory*)>;
using DetectionHandler = Delegate<void(IDamagable*, bool)>;
using AttackableHandler = Delegate<void(IAttackable*, bool)>;

}  // namespace

// ---- properties ----

void PlayerController::SetIsMoving(bool value) {
    // Listeners run before the field is written, so IsMoving() still gives the old value inside a
    // handler; the argument carries the new one.
    if (value != isMoving_) MoveStateChangeEvent.Invoke(value);
    isMoving_ = value;
}

IDamagable* PlayerController::Health() const {
    // The reference holds a plain Component, so the interface is reached by a cast at run time; a
    // component that doesn't implement IDamagable gives null, which IsAlive counts as alive.
    return dynamic_cast<IDamagable*>(hPHandler.Get());
}

bool PlayerController::IsAlive() const {
    IDamagable* health = Health();
    return !health || health->IsDamagable();
}

Animator* PlayerController::MyAnimator() const {
    return myAnimator.Get();
}

void PlayerController::SetInputConnected(bool value) {
    // Keeps the subscriptions to one pair: a second connect would otherwise add both handlers
    // again, and each drag would be handled twice.
    if (value == _inputConnected) return;
    // The flag changes even without a provider, so OnInputTouch and the getters agree on the state
    // either way.
    _inputConnected = value;
    if (!inputProvider) return;
    // By identity: the joystick is heard while the input is connected (a camera shot or the
    // shelter's show takes it away), not for the controller's whole life.
    if (value) {
        inputProvider->AddOnTouch(TouchHandler::Bind(this, &PlayerController::OnInputTouch));
        inputProvider->AddOnDrag(DragHandler::Bind(this, &PlayerController::DraggingEventHandler));
    } else {
        inputProvider->RemoveOnTouch(TouchHandler::Bind(this, &PlayerController::OnInputTouch));
        inputProvider->RemoveOnDrag(DragHandler::Bind(this, &PlayerController::DraggingEventHandler));
    }
}

void PlayerController::GetInputOn() {
    if (!_inputConnected) SetInputConnected(true);
}

void PlayerController::GetInputOff() {
    if (_inputConnected) SetInputConnected(false);
    // Direction, flag and magnitude are cleared here because no stop ramp is awaited; SetIsMoving
    // tells listeners only if the player was moving.
    moveDirection_ = Vec3Zero;
    SetIsMoving(false);
    normalDragMagnitude_ = 0.f;
    // Nothing drives the body once it stops moving, and on flat ground nothing slows it either:
    // without this it would glide on at walking speed through a focus shot. A fall goes on.
    if (Rigidbody* rb = myRigidBody.Get()) rb->SetVelocity(Vec3(0.f, rb->Velocity().y, 0.f));
}

// ---- helpers for the states ----

void PlayerController::CrossFadeBase(std::string_view state, float normalisedTransition) {
    if (Animator* animator = myAnimator.Get()) animator->CrossFade(state, normalisedTransition, 0);
}

void PlayerController::SetWorkLayerWeight(float weight) {
    if (Animator* animator = myAnimator.Get()) animator->SetLayerWeight(1, weight);
}

void PlayerController::SetMoveParam(float value) {
    if (Animator* animator = myAnimator.Get()) animator->SetFloat("MoveParam", value);
}

bool PlayerController::ChangeToWorkStateIfTargets() {
    // Pruning comes first so that a list that isn't empty really holds a living target; otherwise
    // a destroyed one could send the player into a work state with nothing to hit.
    DropGoneTargets();
    if (!AttackablesInRange.empty()) {
        // Without an attack state the search goes on to the resources, so false means that neither
        // list had both a target and a state to handle it.
        if (PlayerState* attack = attackState.Get()) {
            ChangeState(attack);
            return true;
        }
    }
    if (!DamagablesInRange.empty()) {
        if (PlayerState* damage = damageState.Get()) {
            ChangeState(damage);
            return true;
        }
    }
    return false;
}

// ---- joystick and speed ----

void PlayerController::OnInputTouch(bool startTouch) {
    // The end of a touch is left to the stop ramp (OnStopping).
    if (_inputConnected && startTouch) SetIsMoving(true);
}

void PlayerController::DraggingEventHandler(Vec3 direction, float dragAmount) {
    moveDirection_ = direction;
    normalDragMagnitude_ = dragAmount;
    PlayerSpeedHandler* speed = speedHandler.Get();
    // While the speed handler is ramping, OnSpeedChanging writes the same animator parameter;
    // skipping it here keeps the two from overwriting each other. Direction and magnitude are
    // stored regardless, so steering stays live during a ramp.
    if (!speed || !speed->IsChangingSpeed()) SetMoveParam(dragAmount);
}

void PlayerController::OnSpeedChanging(float /*currentSpeed*/, float speedRatio) {
    SetMoveParam(speedRatio);
}

void PlayerController::OnStopping(float speedRatio) {
    // The ramp's ratio takes the place of the drag amount, so PhysicsUpdate slows the body by
    // itself: at a linear speed of 4, a ratio of 0.5 gives 2 units per second along a unit
    // direction. isMoving_ has to stay true until the ratio reaches zero, or the slowing
    // velocities would not be applied.
    normalDragMagnitude_ = speedRatio;
    if (speedRatio <= 0.f) {
        moveDirection_ = Vec3Zero;
        SetIsMoving(false);
        // PhysicsUpdate stops writing velocity once the flag is false, so the last value has to be
        // cleared here.
        if (Rigidbody* rb = myRigidBody.Get()) rb->SetVelocity(Vec3Zero);
    }
}

// ---- targets in range ----

void PlayerController::DropGoneTargets() {
    // A target's node may be removed without its hit points reaching zero (a zombie despawned,
    // a platform cleared): its handle tests false and its subscriptions ended with it.
    const auto gone = [](const auto& ref) { return !ref; };
    // erase_if returns how many entries it removed, so a list that lost nothing raises no event.
    if (std::erase_if(DamagablesInRange, gone) > 0) DamagablesChangedEvent.Invoke(DamagablesInRange);
    if (std::erase_if(AttackablesInRange, gone) > 0) AttackablesChangedEvent.Invoke(AttackablesInRange);
}

void PlayerController::OnResourceDamagableDetected(IDamagable* target, bool added) {
    if (!target) {
        // A null target can't be searched for by identity, so both lists are swept for dead
        // handles instead.
        DropGoneTargets();
        return;
    }
    // A target shared with another character can be reported again after the other one lets it
    // go; listed twice it would be hit twice a swing.
    const auto isTarget = [target](const Ref<IDamagable>& r) { return r.Is(target); };
    const bool listed = std::any_of(DamagablesInRange.begin(), DamagablesInRange.end(), isTarget);
    // Leaves before anything is subscribed, so a repeated report adds neither a second ApplyDamage
    // nor a second list entry, and raises no event.
    if (added && listed) return;
    // By identity: each target's subscriptions end as it leaves reach or is used up, while the
    // controller lives on.
    if (added) {
        target->ZeroHPEvent().Add(ZeroHPHandler::Bind(this, &PlayerController::OnDamagableZeroHP));
        // One DamageEvent call reaches every resource in range through this subscription, so it
        // has to be added and removed together with the list entry.
        DamageEvent.Add(HitHandler::Bind(target, &IDamagable::ApplyDamage));
        DamagablesInRange.push_back(target);
    } else {
        target->ZeroHPEvent().Remove(ZeroHPHandler::Bind(this, &PlayerController::OnDamagableZeroHP));
        DamageEvent.Remove(HitHandler::Bind(target, &IDamagable::ApplyDamage));
        auto it = std::find_if(DamagablesInRange.begin(), DamagablesInRange.end(), isTarget);
        // The target may already be gone from the list, for example after OnDamagableZeroHP;
        // erasing end() would be undefined behaviour.
        if (it != DamagablesInRange.end()) DamagablesInRange.erase(it);
    }
    DamagablesChangedEvent.Invoke(DamagablesInRange);
}

// Works like the resource handler, with two differences: a null target is ignored, and nothing is
// added to DamageEvent, so a harvesting swing doesn't reach attackables through it.
void PlayerController::OnAttackableDetected(IAttackable* target, bool added) {
    if (!target) return;
    const auto isTarget = [target](const Ref<IAttackable>& r) { return r.Is(target); };
    const bool listed = std::any_of(AttackablesInRange.begin(), AttackablesInRange.end(), isTarget);
    if (added && listed) return;
    // By identity, as for the resources in reach.
    if (added) {
        target->ZeroHPEvent().Add(ZeroHPHandler::Bind(this, &PlayerController::OnAttackableZeroHP));
        AttackablesInRange.push_back(target);
    } else {
        target->ZeroHPEvent().Remove(ZeroHPHandler::Bind(this, &PlayerController::OnAttackableZeroHP));
        auto it = std::find_if(AttackablesInRange.begin(), AttackablesInRange.end(), isTarget);
        if (it != AttackablesInRange.end()) AttackablesInRange.erase(it);
    }
    AttackablesChangedEvent.Invoke(AttackablesInRange);
}

void PlayerController::OnDamagableZeroHP(IDamagable* target, IInventory* /*inventory*/) {
    if (!target) return;
    // A used-up target is let go here without waiting for the detector. If a removal report still
    // follows, it finds no entry and leaves the list as it is.
    target->ZeroHPEvent().Remove(ZeroHPHandler::Bind(this, &PlayerController::OnDamagableZeroHP));
    DamageEvent.Remove(HitHandler::Bind(target, &IDamagable::ApplyDamage));
    auto it = std::find_if(DamagablesInRange.begin(), DamagablesInRange.end(),
                           [target](const Ref<IDamagable>& r) { return r.Is(target); });
    if (it != DamagablesInRange.end()) DamagablesInRange.erase(it);
    DamagablesChangedEvent.Invoke(DamagablesInRange);
}

void PlayerController::OnAttackableZeroHP(IDamagable* target, IInventory* /*inventory*/) {
    if (!target) return;
    target->ZeroHPEvent().Remove(ZeroHPHandler::Bind(this, &PlayerController::OnAttackableZeroHP));
    auto it = std::find_if(AttackablesInRange.begin(), AttackablesInRange.end(),
                           [target](const Ref<IAttackable>& a) {
                               // The event passes an IDamagable pointer while the list holds
                               // IAttackable, so the entry is converted to the base before
                               // comparing. The null test skips targets destroyed while still
                               // listed.
                               return a.Get() && static_cast<IDamagable*>(a.Get()) == target;
                           });
    if (it != AttackablesInRange.end()) AttackablesInRange.erase(it);
    AttackablesChangedEvent.Invoke(AttackablesInRange);
}

// ---- other hooks ----

void PlayerController::OnFootStep() {
    ParticlePool::Create(footStep, node().Position() + kFootStepOffset, 1.f, true, true, 0.f);
}

void PlayerController::OnLevelUp(int /*level*/) {
    Vec3 p = node().Position();
    // Only the height changes: from (12, 0.5, -3) the default floor height gives (12, 1.88, -3).
    // With a physics body the position is set through it, otherwise on the node.
    p.y = levelFloorHeight;
    if (Rigidbody* rb = myRigidBody.Get())
        rb->SetPosition(p);
    else
        node().SetPosition(p);
}

void PlayerController::OnDie(IDamagable* /*damagable*/, IInventory* /*inventory*/) {
    // Clears the vertical part as well, unlike GetInputOff, which lets a fall continue.
    if (Rigidbody* rb = myRigidBody.Get()) rb->SetVelocity(Vec3Zero);
}

// ---- engine steps ----

void PlayerController::OnCreate() {
    StateMachine<PlayerState>::OnCreate();
    mover = Ref<Mover>(GetComponent<Mover>());
    myRigidBody = Ref<Rigidbody>(GetComponent<Rigidbody>());
    Inventory = GetComponent<IInventory>();
}

void PlayerController::OnStart() {
    StateMachine<PlayerState>::OnStart();
    if (playerProvider) playerProvider->SetPlayerController(this);
    if (!_inputConnected) SetInputConnected(true);
    // These subscriptions last as long as the controller, unlike the joystick's and the targets',
    // which come and go and are therefore removed by hand.
    if (IDamagable* health = Health())
        ListenUntilDestroyed(health->ZeroHPEvent(), ZeroHPHandler::Bind(this, &PlayerController::OnDie));
    if (DamagableDetector* detector = damagableDetector.Get())
        ListenUntilDestroyed(detector->DamagableChangedEvent,
                             DetectionHandler::Bind(this, &PlayerController::OnResourceDamagableDetected));
    if (AttackableDetector* detector = attackableDetector.Get())
        ListenUntilDestroyed(detector->AttackableChangedEvent,
                             AttackableHandler::Bind(this, &PlayerController::OnAttackableDetected));
    if (PlayerSpeedHandler* speed = speedHandler.Get()) {
        ListenUntilDestroyed(speed->SpeedChangingEvent,
                             Delegate<void(float, float)>::Bind(this, &PlayerController::OnSpeedChanging));
        ListenUntilDestroyed(speed->StoppingEvent,
                             Delegate<void(float)>::Bind(this, &PlayerController::OnStopping));
    }
    PlayerFootStepEvent::Register(Delegate<void()>::Bind(this, &PlayerController::OnFootStep));
    LevelNumber::Register(Delegate<void(int)>::Bind(this, &PlayerController::OnLevelUp));
}

void PlayerController::OnDestroy() {
    if (_inputConnected) SetInputConnected(false);
    // Listeners that last heard true get a closing false, so none is left believing the player
    // still walks.
    if (isMoving_) MoveStateChangeEvent.Invoke(false);
    isMoving_ = false;
}

void PlayerController::PhysicsUpdate() {
    Mover* m = mover.Get();
    if (!m) return;
    // The visual child turns even while the player stands still. RotateTo on a node takes radians,
    // so the speed is scaled by the step: 10 radians per second at a 0.02 s step allows 0.2
    // radians.
    if (Node* b = body.Get()) m->RotateTo(b, BodyDirection, angularSpeed_ * Time::FixedDeltaTime());
    Rigidbody* rb = myRigidBody.Get();
    if (canMove_ && isMoving_ && rb) {
        // Speed is the product of linear speed and drag: 5 and 0.6 along a unit direction give 3
        // units per second. When movement is barred or stopped, no velocity is written at all.
        m->Move(rb, moveDirection_ * (linearSpeed_ * normalDragMagnitude_));
        // The body overload takes degrees per call, so the same number is passed unscaled: 10 here
        // means up to 10 degrees each physics step.
        m->RotateTo(rb, moveDirection_, angularSpeed_);
    }
}

void PlayerController::Describe(Schema<PlayerController>& s) {
    // Lists the authored members only; mover, myRigidBody and Inventory are looked up in OnCreate.
    s.Base<StateMachine<PlayerState>>()
        .Field("idleState", &PlayerController::idleState)
        .Field("moveState", &PlayerController::moveState)
        .Field("damageState", &PlayerController::damageState)
        .Field("attackState", &PlayerController::attackState)
        .Field("dieState", &PlayerController::dieState)
        .Field("graphic", &PlayerController::graphic)
        .Field("myAnimator", &PlayerController::myAnimator)
        .Field("damagableDetector", &PlayerController::damagableDetector)
        .Field("attackableDetector", &PlayerController::attackableDetector)
        .Field("speedHandler", &PlayerController::speedHandler)
        .Field("hPHandler", &PlayerController::hPHandler)
        .Field("footStep", &PlayerController::footStep)
        .Field("levelFloorHeight", &PlayerController::levelFloorHeight)
        .Field("inputProvider", &PlayerController::inputProvider)
        .Field("playerProvider", &PlayerController::playerProvider)
        .Field("body", &PlayerController::body);
}

}  // namespace holdout
