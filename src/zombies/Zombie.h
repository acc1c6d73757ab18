// A zombie: a state machine of idle (with patrol and scan), chase, attack and hit reaction that
// walks the navigation mesh by stepping its agent by hand every physics step. Its health handler
// decides how many shots kill it; walking into the shelter's shield kills it at once.
#pragma once

#include "core/ParticlePool.h"
#include "core/StateMachine.h"
#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Action.h"
#include "platform/scene/Ref.h"
#include "player/Imover.h"
#include "zombies/ZombieState.h"

namespace holdout {

class Animator;
class Attackable;
class Collider;
class IDamagable;
class IInventory;
class Mover;
class NavMeshAgent;
class ScriptableInventoryItem;
class SimpleTrigger;
class Tool;
class ZombieHPHandler;
class ZombieState_Idle;
class ZombieToolSelector;

class Zombie : public StateMachine<ZombieState>, public Imover {
public:
    // ---- authored ----
    Ref<ZombieState> idleState;
    Ref<ZombieState> chaseState;
    Ref<ZombieState> attackState;
    Ref<ZombieState> reactToHitState;
    /// Within this distance of its target it attacks.
    float targetAttackRange = 2.f;
    /// Beyond this distance it gives up its target.
    float targetEscapeLimit = 12.f;
    /// Always names the machete.
    Ref<ZombieToolSelector> toolSelector;
    Ref<ZombieHPHandler> hPHandler;
    Ref<Animator> myAnimator;
    /// Metres per second.
    float linearSpeed = 2.5f;
    /// Radians per second while walking; radians per frame while turning to strike.
    float angularSpeed = 8.f;
    /// Not read.
    float damageForce = 0.f;
    /// Not read.
    AnimationCurve damageCurve;
    /// The volume that meets the shield.
    Ref<SimpleTrigger> trigger;
    LayerMask shieldLayer;
    TemplateRef<ParticlePool> shieldDeathParticle;
    TemplateRef<ParticlePool> shieldDeathParticle_1;
    TemplateRef<ParticlePool> shieldDeathParticle_2;
    /// The hand that holds the machete.
    Ref<Node> toolSpawnPlace;
    /// Not read: kill rewards come from the zombie's attackable rewarder.
    ScriptableInventoryItem* rewardItem = nullptr;
    int rewardCount = 0;

    // ---- found on creation ----
    Ref<holdout::Mover> mover;
    Ref<NavMeshAgent> agent;

    // ---- run time ----
    /// Raised when it dies.
    Action<Zombie*> DeathEvent;
    /// Where the physics step walks it.
    Vec3 TargetPos{0.f};
    /// Factor on linearSpeed.
    float SpeedMultiplier = 1.f;
    /// The machete in its hand.
    Ref<Tool> CurrentTool;
    /// Set by Create; cleared when it first leaves the idle state.
    bool IsJustSpawned = false;
    /// Set once it may act: its stand-up is over, or it had none.
    bool HasStandingUpEnded = false;
    bool IsAlive = true;
    bool IsReactingToHit = false;
    /// What it chases (the target's collider node).
    Ref<Node> Target;

    /// The target's health, which its hits damage; null when it has none.
    holdout::Attackable* Attackable() const { return attackable_.Get(); }
    void SetAttackable(holdout::Attackable* a);
    holdout::Mover* Mover() const { return mover.Get(); }
    NavMeshAgent* Agent() const { return agent.Get(); }
    Animator* MyAnimator() const { return myAnimator.Get(); }
    ZombieState_Idle* Idle() const;

    // ---- Imover ----
    bool CanMove() const override { return canMove_; }
    void SetCanMove(bool value) override { canMove_ = value; }
    bool IsMoving() const override { return isMoving_; }
    void SetIsMoving(bool value) override { isMoving_ = value; }
    Vec3 MoveDirection() const override { return moveDirection_; }
    void SetMoveDirection(const Vec3& value) override { moveDirection_ = value; }
    float AngularSpeed() const override { return angularSpeed; }
    void SetAngularSpeed(float value) override { angularSpeed = value; }
    float LinearSpeed() const override { return linearSpeed; }
    void SetLinearSpeed(float value) override { linearSpeed = value; }
    Node* Transform() const override { return GetNode(); }

    /// A new zombie from `tmpl` under `parent` (null: the scene root), standing at `pos` on the
    /// mesh with its authored health; null for an unset template.
    static Zombie* Create(const TemplateRef<Zombie>& tmpl, Node* parent, const Vec3& pos);

    /// The target's health reached zero: the zombie lets go of it.
    void OnTargetDied(IDamagable* damagable, IInventory* inventory);
    /// Lets go of the target (and ends the listening that holding it took).
    void DropTarget();
    void OnDied(IDamagable* damagable, IInventory* inventory);
    void OnTouchedShield(Collider* collider);
    /// Puts the machete away and destroys the zombie `delay` seconds from the next frame.
    void AfterDeathAnim(float delay);
    /// Cross-fades the base layer to `state` with no transition.
    void Play(const char* state, float offset = 0.f);
    void SetRootMotion(bool on);

    void OnCreate() override;
    void OnStart() override;
    void PhysicsUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Schema<Zombie>& s);

private:
    void HoldTool();
    void DropTarget(ZombieToolSelector* selector);
    void DestroyLater(float delay);

    Ref<holdout::Attackable> attackable_;
    bool canMove_ = false;
    bool isMoving_ = false;
    Vec3 moveDirection_{0.f};
};

}  // namespace holdout
