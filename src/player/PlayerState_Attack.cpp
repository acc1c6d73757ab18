/*
 * Runs shooting between OnEnter and OnExit. The controller's list event refreshes target and
 * hasAttacbles, and OnUpdate reads them each frame to turn the body or to pick the state that
 * follows. SpawnGun and DisableGun keep the controller's CurrentGun as the one gun in hand, and
 * that gun calls back through BeforeGunShot so the aiming animation follows its volleys. The
 * listeners added on entry must be removed on exit.
 */
#include "player/PlayerState_Attack.h"

#include "combat/Gun.h"
#include "combat/GunSelector.h"
#include "combat/IAttackable.h"
#include "platform/anim/Animator.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Node.h"
#include "player/PlayerController.h"

namespace holdout {

namespace {
constexpr int kBaseLayer = 0;
constexpr int kUpperLayer = 1;
constexpr const char* kAim = "Gunplay";
// Closer than this the character keeps the direction it has.
constexpr float kMinAimDistance = 1e-5f;

using MoveHandler = Delegate<void(bool)>;
using ListHandler = Delegate<void(const std::vector<Ref<IAttackable>>&)>;
using ShotHandler = Delegate<void()>;
using GunHandler = Delegate<void(TemplateRef<Gun>)>;
}  // namespace

TemplateRef<Gun> PlayerState_Attack::SelectedGun() const {
    GunSelector* selector = gunSelector.Get();
    return selector ? selector->CurrentGunRefrence() : TemplateRef<Gun>();
}

void PlayerState_Attack::OnEnter() {
    PlayerState::OnEnter();
    PlayerController* controller = playerController();
    if (!controller) return;
    const auto& list = controller->AttackablesInRange;
    hasAttacbles = !list.empty();
    // The flag is tested first, so front() is not called on an empty list; a front entry that is
    // gone leaves the target null.
    target = Ref<Node>(hasAttacbles && list.front() ? list.front()->Transform() : nullptr);
    // Comes after the target is set, because SpawnGun hands that target to the new gun before
    // starting it.
    SpawnGun(SelectedGun());
    if (Animator* animator = controller->MyAnimator()) {
        animator->SetFloat("SteadyAttackSpeed", attackSpeed);
        animator->SetFloat("MovingAttackSpeed", attackSpeed);
    }
    // By identity: heard from entering this state to leaving it, not for the state's whole life.
    controller->MoveStateChangeEvent.Add(MoveHandler::Bind(this, &PlayerState_Attack::OnMoveStateChanged));
    controller->AttackablesChangedEvent.Add(
        ListHandler::Bind(this, &PlayerState_Attack::OnAttackableChanged));
    if (GunSelector* selector = gunSelector.Get())
        selector->GunSelectedEvent().Add(GunHandler::Bind(this, &PlayerState_Attack::OnGunSelected));
    controller->SetCanMove(true);
    HandleAttackingAnim(controller->IsMoving(), true);
}

void PlayerState_Attack::OnUpdate() {
    PlayerController* controller = playerController();
    if (!controller) return;
    if (hasAttacbles) {
        Vec3 direction(0.f);
        if (Node* aimed = target.Get()) {
            // Scaled to unit length: an offset of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
            // With no target, or one too close, the zero vector above is passed on.
            const Vec3 d = aimed->Position() - controller->Transform()->Position();
            const float length = math::Magnitude(d);
            if (length >= kMinAimDistance) direction = d / length;
        }
        controller->BodyDirection = direction;
        // The base update comes last because it may change to the death state, after which this
        // state should do nothing more this frame.
        PlayerState::OnUpdate();
        return;
    }
    PlayerState* next = nullptr;
    // Harvest targets win over walking and standing. If the chosen state is not set, this one
    // stays and tries again at the next update.
    if (!controller->DamagablesInRange.empty())
        next = controller->damageState.Get();
    else
        next = controller->IsMoving() ? controller->moveState.Get() : controller->idleState.Get();
    if (next) controller->ChangeState(next);
}

void PlayerState_Attack::OnExit() {
    PlayerState::OnExit();
    PlayerController* controller = playerController();
    if (!controller) return;
    // A delegate bound anew to the same object and method matches the one added on entry. One left
    // behind would let a list change put a gun in the hand after the state has ended.
    controller->MoveStateChangeEvent.Remove(MoveHandler::Bind(this, &PlayerState_Attack::OnMoveStateChanged));
    controller->AttackablesChangedEvent.Remove(
        ListHandler::Bind(this, &PlayerState_Attack::OnAttackableChanged));
    if (GunSelector* selector = gunSelector.Get())
        selector->GunSelectedEvent().Remove(GunHandler::Bind(this, &PlayerState_Attack::OnGunSelected));
    DisableGun();
    controller->SetCanMove(false);
    // Clears the aim from the upper layer, where it would otherwise keep playing over the next
    // state's animation.
    if (Animator* animator = controller->MyAnimator()) animator->CrossFade("Empty", 0.f, kUpperLayer);
}

void PlayerState_Attack::OnMoveStateChanged(bool isMoving) {
    HandleAttackingAnim(isMoving, false);
}

void PlayerState_Attack::BeforeGunShot() {
    PlayerController* controller = playerController();
    if (controller) HandleAttackingAnim(controller->IsMoving(), false);
}

// An empty list only lowers the flag: target keeps its last node, and the next OnUpdate leaves the
// state.
void PlayerState_Attack::OnAttackableChanged(const std::vector<Ref<IAttackable>>& list) {
    hasAttacbles = !list.empty();
    if (hasAttacbles) {
        target = Ref<Node>(list.front() ? list.front()->Transform() : nullptr);
        // The held gun gets the new target here because SpawnGun returns early when the selected
        // gun is the same one.
        if (PlayerController* controller = playerController())
            if (Gun* held = controller->CurrentGun.Get()) held->SetTargetData(target.Get());
    }
    SpawnGun(SelectedGun());
}

void PlayerState_Attack::OnGunSelected(TemplateRef<Gun> gun) {
    // A new gun in hand (the machine gun just collected) is held at once; the same one is kept.
    if (hasAttacbles) SpawnGun(gun);
}

void PlayerState_Attack::HandleAttackingAnim(bool isMoving, bool start) {
    PlayerController* controller = playerController();
    Animator* animator = controller ? controller->MyAnimator() : nullptr;
    if (!animator) return;
    float phase = 0.f;
    // Read before the fades below replace what is playing. When walking starts, the aim was on the
    // base layer, so a phase of 0.4 there is where it resumes on the upper one; when walking
    // stops, the layers swap roles. On entry there is nothing to carry over and the phase is 0.
    if (!start) phase = animator->GetCurrentStateNormalizedTime(isMoving ? kBaseLayer : kUpperLayer);
    if (isMoving) {
        animator->SetLayerWeight(kUpperLayer, 1.f);
        animator->CrossFade("Move", 0.f, kBaseLayer);
        animator->CrossFade(kAim, 0.1f, kUpperLayer, phase);
    } else {
        // Standing needs no split body: the upper layer is emptied and weighted to 0, so the aim
        // on the base layer shows on the whole character.
        animator->CrossFade("Empty", 0.f, kUpperLayer);
        animator->SetLayerWeight(kUpperLayer, 0.f);
        animator->CrossFade(kAim, 0.f, kBaseLayer, phase);
    }
}

void PlayerState_Attack::SpawnGun(const TemplateRef<Gun>& tmpl) {
    PlayerController* controller = playerController();
    if (!controller) return;
    if (!tmpl) {
        DisableGun();
        return;
    }
    Gun* held = controller->CurrentGun.Get();
    const Gun* wanted = tmpl.Prototype();
    // Keeping a gun with the same Id leaves its firing undisturbed, however often the list
    // changes.
    if (held && wanted && held->Id() == wanted->Id()) return;
    // The old gun goes first, so if creation fails the hand is empty and CurrentGun is null.
    DisableGun();
    Gun* gun = Gun::Create(tmpl);
    if (!gun) return;
    gun->node().SetParent(gunSpawnPlace.Get(), false);
    // A pooled gun can come back with the rotation and scale of its last use, so both are reset
    // under the hand.
    gun->node().SetLocalEulerAngles(Vec3(0.f));
    gun->node().SetLocalScale(Vec3(1.f));
    controller->CurrentGun = Ref<Gun>(gun);
    // Layers, inventory, target and listener are all in place before StartShooting, so the first
    // volley already has them.
    gun->SetGunData(targetLayer.value, controller->Inventory);
    gun->SetTargetData(target.Get());
    gun->BeforeShootEvent.Add(ShotHandler::Bind(this, &PlayerState_Attack::BeforeGunShot));
    gun->StartShooting();
}

void PlayerState_Attack::DisableGun() {
    PlayerController* controller = playerController();
    if (!controller) return;
    Gun* held = controller->CurrentGun.Get();
    // The pointer is taken before the reset, since the rest of the method still needs the gun
    // after the controller has let go of it.
    controller->CurrentGun.Reset();
    if (!held) return;
    // By identity: each gun is heard while it is held.
    held->BeforeShootEvent.Remove(ShotHandler::Bind(this, &PlayerState_Attack::BeforeGunShot));
    // A gun that went back to its pool on its own (its hand was deactivated) may serve someone else now.
    if (!held->IsInPool() && held->node().Parent() == gunSpawnPlace.Get()) held->node().SetActive(false);
}

// Only authored fields are listed; target and hasAttacbles are run-time state that OnEnter fills.
void PlayerState_Attack::Describe(Schema<PlayerState_Attack>& s) {
    s.Base<PlayerState>()
        .Field("attackSpeed", &PlayerState_Attack::attackSpeed)
        .Field("attackDamage", &PlayerState_Attack::attackDamage)
        .Field("targetLayer", &PlayerState_Attack::targetLayer)
        .Field("gunSpawnPlace", &PlayerState_Attack::gunSpawnPlace)
        .Field("gunSelector", &PlayerState_Attack::gunSelector);
}

}  // namespace holdout
