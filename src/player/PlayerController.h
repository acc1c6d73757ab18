// The player's state machine and mover: keeps the joystick's direction and the ramped speeds,
// moves and turns the physics body every physics step through the Mover, keeps the targets in
// range for the work states, and offers the hooks the rest of the game uses on the player.
#pragma once

#include <string_view>
#include <vector>

#include "combat/IAttackable.h"
#include "combat/IDamagable.h"
#include "core/IPlayerInputSwitch.h"
#include "core/StateMachine.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Action.h"
#include "platform/scene/Ref.h"
#include "player/IPlayerMover.h"
#include "player/PlayerState.h"

namespace holdout {

class Animator;
class AttackableDetector;
class DamagableDetector;
class Gun;
class IInventory;
class InputProvider;
class Mover;
class ParticlePool;
class PlayerProvider;
class PlayerSpeedHandler;
class Rigidbody;
class Tool;

class PlayerController : public StateMachine<PlayerState>, public IPlayerMover, public IPlayerInputSwitch {
public:
    // ---- authored ----
    Ref<PlayerState> idleState;
    Ref<PlayerState> moveState;
    /// The harvesting state.
    Ref<PlayerState> damageState;
    Ref<PlayerState> attackState;
    Ref<PlayerState> dieState;
    /// The character's visual root.
    Ref<Node> graphic;
    Ref<Animator> myAnimator;
    /// Reports resource targets entering and leaving range.
    Ref<DamagableDetector> damagableDetector;
    /// Reports attackable targets entering and leaving range.
    Ref<AttackableDetector> attackableDetector;
    Ref<PlayerSpeedHandler> speedHandler;
    /// The player's health; any component implementing IDamagable.
    Ref<Component> hPHandler;
    /// Footstep dust.
    TemplateRef<ParticlePool> footStep;
    /// The height a level-up puts the character at (x and z kept): the floor of the world's
    /// platforms. The player stands still meanwhile and only falls while walking, so a height above
    /// the ground would leave it hanging in the air.
    float levelFloorHeight = 1.88f;
    InputProvider* inputProvider = nullptr;
    PlayerProvider* playerProvider = nullptr;
    /// The child that turns toward BodyDirection.
    Ref<Node> body;

    // ---- found on creation ----
    Ref<Mover> mover;
    Ref<Rigidbody> myRigidBody;

    /// Where `body` should face.
    Vec3 BodyDirection{0.f, 0.f, 1.f};
    /// Resource targets in range, in arrival order. One destroyed while in range tests false
    /// until DropGoneTargets (run before every swing and every choice of state) takes it out.
    std::vector<Ref<IDamagable>> DamagablesInRange;
    /// Attackable targets in range, in arrival order; gone ones as above.
    std::vector<Ref<IAttackable>> AttackablesInRange;
    /// The tool instance in the hand, set by the harvesting state; unset when the hand is empty.
    Ref<Tool> CurrentTool;
    /// The gun instance in the hand, set by the attacking state.
    Ref<Gun> CurrentGun;

    /// One subscription per damageable in range (its ApplyDamage); raised once per landed swing.
    Action<float, IInventory*> DamageEvent;
    /// Raised when IsMoving changes.
    Action<bool> MoveStateChangeEvent;
    Action<const std::vector<Ref<IDamagable>>&> DamagablesChangedEvent;
    Action<const std::vector<Ref<IAttackable>>&> AttackablesChangedEvent;

    // ---- Imover / IPlayerMover ----
    bool CanMove() const override { return canMove_; }
    void SetCanMove(bool value) override { canMove_ = value; }
    bool IsMoving() const override { return isMoving_; }
    /// Raises MoveStateChangeEvent when the value changes.
    void SetIsMoving(bool value) override;
    Vec3 MoveDirection() const override { return moveDirection_; }
    void SetMoveDirection(const Vec3& value) override { moveDirection_ = value; }
    /// Radians per second for the body, degrees per physics step for the root.
    float AngularSpeed() const override { return angularSpeed_; }
    void SetAngularSpeed(float value) override { angularSpeed_ = value; }
    float LinearSpeed() const override { return linearSpeed_; }
    void SetLinearSpeed(float value) override { linearSpeed_ = value; }
    float NormalDragMagnitude() const override { return normalDragMagnitude_; }
    void SetNormalDragMagnitude(float value) override { normalDragMagnitude_ = value; }
    Node* Transform() const override { return GetNode(); }

    /// The health handler still accepts hits (true without one).
    bool IsAlive() const;
    bool InputConnected() const { return _inputConnected; }
    /// Subscribes to or unsubscribes from the joystick; setting the current value does nothing.
    void SetInputConnected(bool value);
    void GetInputOn() override;
    void GetInputOff() override;
    Animator* MyAnimator() const;
    /// The player's inventory on the same node, found on creation; handed to the targets it
    /// damages. Null without one.
    IInventory* Inventory = nullptr;

    // ---- helpers shared by the player's states ----
    /// Cross-fades layer 0 to `state` with a normalised transition time.
    void CrossFadeBase(std::string_view state, float normalisedTransition);
    /// The weight of animation layer 1, where the work states play.
    void SetWorkLayerWeight(float weight);
    /// Attack targets first, then resources: changes to the matching work state and says so.
    bool ChangeToWorkStateIfTargets();
    /// Takes targets destroyed while in range out of both lists, raising the changed events of
    /// the lists that lost one.
    void DropGoneTargets();

    // ---- handlers ----
    void OnInputTouch(bool startTouch);
    void DraggingEventHandler(Vec3 direction, float dragAmount);
    void OnSpeedChanging(float currentSpeed, float speedRatio);
    void OnStopping(float speedRatio);
    /// (target, added) from the detector; (null, false) when a target went without a report.
    void OnResourceDamagableDetected(IDamagable* target, bool added);
    void OnAttackableDetected(IAttackable* target, bool added);
    void OnDamagableZeroHP(IDamagable* target, IInventory* inventory);
    void OnAttackableZeroHP(IDamagable* target, IInventory* inventory);
    void OnFootStep();
    void OnLevelUp(int level);
    void OnDie(IDamagable* damagable, IInventory* inventory);

    // ---- engine steps ----
    void OnCreate() override;
    void OnStart() override;
    void PhysicsUpdate() override;
    void OnDestroy() override;

    static void Describe(Schema<PlayerController>& s);

private:
    IDamagable* Health() const;
    void SetMoveParam(float value);

    bool _inputConnected = false;
    bool isMoving_ = false;
    bool canMove_ = true;
    Vec3 moveDirection_{0.f};
    float angularSpeed_ = 0.f;
    float linearSpeed_ = 0.f;
    float normalDragMagnitude_ = 1.f;
};

}  // namespace holdout
