#include "player/PlayerState_Damage.h"

#include "combat/Tool.h"
#include "combat/ToolSelector.h"
#include "core/PlayerDamageEvent.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "player/PlayerController.h"

namespace holdout {

namespace {
// The first swing after entering starts here, so the first impact comes soon.
constexpr float kFirstSwingPhase = 0.37f;
constexpr int kBaseLayer = 0;
constexpr int kUpperLayer = 1;
constexpr const char* kSwing = "CH@Cut";

using MoveHandler = Delegate<void(bool)>;
using ListHandler = Delegate<void(const std::vector<Ref<IDamagable>>&)>;
}  // namespace

void PlayerState_Damage::OnInit() {
    KeepUntilDestroyed(
        PlayerDamageEvent::Subscribe(Delegate<void()>::Bind(this, &PlayerState_Damage::Damage)));
    waitForEndOfFrame = WaitForEndOfFrame{};
}

TemplateRef<Tool> PlayerState_Damage::SelectedTool() const {
    ToolSelector* selector = toolSelector.Get();
    return selector ? selector->currentToolRefrence() : TemplateRef<Tool>();
}

void PlayerState_Damage::OnEnter() {
    PlayerState::OnEnter();
    PlayerController* controller = playerController();
    if (!controller) return;
    // Set directly on entry, since the change event only reports later changes and OnUpdate would
    // otherwise leave at once.
    hasDamagables = !controller->DamagablesInRange.empty();
    SpawnTool(SelectedTool());
    // By identity: heard from entering this state to leaving it, not for the state's whole life.
    controller->MoveStateChangeEvent.Add(MoveHandler::Bind(this, &PlayerState_Damage::OnMoveStateChanged));
    controller->DamagablesChangedEvent.Add(ListHandler::Bind(this, &PlayerState_Damage::OnDamagablesChanged));
    controller->SetCanMove(true);
    if (Animator* animator = controller->MyAnimator()) {
        animator->SetFloat("SteadyDamageSpeed", damageSpeed);
        animator->SetFloat("MovingDamageSpeed", damageSpeed);
    }
    HandleDamagingAnim(controller->IsMoving(), true);
}

void PlayerState_Damage::OnUpdate() {
    PlayerController* controller = playerController();
    if (!controller) return;
    // Destroyed targets are dropped before the list is tested, so one that no longer exists cannot
    // pull the character into the attack state.
    controller->DropGoneTargets();
    // Enemies take priority over harvesting. If no attack state is assigned, harvesting simply
    // goes on.
    if (!controller->AttackablesInRange.empty()) {
        if (PlayerState* attack = controller->attackState.Get()) {
            controller->ChangeState(attack);
            return;
        }
    }
    if (hasDamagables) {
        // There is no aiming here: a walking character faces where it goes, and a standing one
        // keeps its present facing.
        controller->BodyDirection =
            controller->IsMoving() ? controller->MoveDirection() : controller->Transform()->Forward();
        // The death check may leave this state, so nothing follows it.
        PlayerState::OnUpdate();
        return;
    }
    PlayerState* next = controller->IsMoving() ? controller->moveState.Get() : controller->idleState.Get();
    if (next) controller->ChangeState(next);
}

void PlayerState_Damage::OnExit() {
    PlayerState::OnExit();
    PlayerController* controller = playerController();
    if (!controller) return;
    controller->MoveStateChangeEvent.Remove(MoveHandler::Bind(this, &PlayerState_Damage::OnMoveStateChanged));
    controller->DamagablesChangedEvent.Remove(
        ListHandler::Bind(this, &PlayerState_Damage::OnDamagablesChanged));
    // Clearing CurrentTool also silences impact events still to come from a swing that was cut
    // short.
    DisableTool();
    controller->SetCanMove(false);
    if (Animator* animator = controller->MyAnimator()) animator->CrossFade("Empty", 0.f, kUpperLayer);
}

void PlayerState_Damage::OnMoveStateChanged(bool isMoving) {
    HandleDamagingAnim(isMoving, false);
}

void PlayerState_Damage::OnDamagablesChanged(const std::vector<Ref<IDamagable>>& /*list*/) {
    // The tool selector hears of the same change; by the end of the frame it has chosen.
    StartRoutine(RecheckAtEndOfFrame());
}

Routine PlayerState_Damage::RecheckAtEndOfFrame() {
    co_await waitForEndOfFrame;
    PlayerController* controller = playerController();
    // A state left in the meantime has already put its tool away; it must not take one again.
    if (!controller || controller->CurrentState() != this) co_return;
    // The list is read again after the wait, so the flag reflects the end of the frame. Several
    // changes in one frame start several routines; the later ones find the same tool Id and keep
    // the tool.
    hasDamagables = !controller->DamagablesInRange.empty();
    SpawnTool(SelectedTool());
}

void PlayerState_Damage::Damage() {
    PlayerController* controller = playerController();
    if (!controller) return;
    Tool* tool = controller->CurrentTool.Get();
    if (!tool) return;
    // Targets destroyed since the last swing leave first; their hit handlers ended with them.
    controller->DropGoneTargets();
    // The damage comes from the tool held at the moment of impact, so a tool changed in mid-swing
    // hits with the new tool's value.
    controller->DamageEvent.Invoke(static_cast<float>(tool->Damage()), controller->Inventory);
}

void PlayerState_Damage::HandleDamagingAnim(bool isMoving, bool start) {
    PlayerController* controller = playerController();
    if (Animator* animator = controller ? controller->MyAnimator() : nullptr) {
        // The swing keeps its phase across the switch: it is read from the layer it played on.
        float phase = kFirstSwingPhase;
        // This has to be read before the cross-fades below replace the state on that layer. A
        // swing 60% done while standing goes on from 0.6 on the upper layer.
        if (!start) phase = animator->GetCurrentStateNormalizedTime(isMoving ? kBaseLayer : kUpperLayer);
        if (isMoving) {
            animator->SetLayerWeight(kUpperLayer, 1.f);
            animator->CrossFade("Move", 0.f, kBaseLayer);
            animator->CrossFade(kSwing, 0.f, kUpperLayer, phase);
        } else {
            animator->CrossFade("Empty", 0.1f, kUpperLayer);
            animator->SetLayerWeight(kUpperLayer, 0.f);
            animator->CrossFade(kSwing, 0.f, kBaseLayer, phase);
        }
    }
    // A clip of 1.2 seconds at speed 1.5 gives 0.8. A missing clip or a speed of 0 gives 0 instead
    // of a division by zero, and the value is set even without an animator.
    damageAnimLength_ = damageClip && damageSpeed != 0.f ? damageClip->Length() / damageSpeed : 0.f;
}

void PlayerState_Damage::SpawnTool(const TemplateRef<Tool>& tmpl) {
    PlayerController* controller = playerController();
    if (!controller) return;
    if (!tmpl) {
        DisableTool();
        return;
    }
    Tool* held = controller->CurrentTool.Get();
    const Tool* wanted = tmpl.Prototype();
    // An unchanged Id keeps the instance in the hand, so a target entering or leaving range does
    // not make the tool vanish and reappear.
    if (held && wanted && held->Id() == wanted->Id()) return;
    DisableTool();
    Tool* tool = Tool::Create(tmpl);
    if (!tool) return;
    // The tool is attached without keeping its world placement, and its rotation and scale are
    // then reset, since a pooled instance may still carry those of its last use.
    tool->node().SetParent(toolSpawnPlace.Get(), false);
    tool->node().SetLocalEulerAngles(Vec3(0.f));
    tool->node().SetLocalScale(Vec3(1.f));
    controller->CurrentTool = Ref<Tool>(tool);
}

void PlayerState_Damage::DisableTool() {
    PlayerController* controller = playerController();
    if (!controller) return;
    Tool* held = controller->CurrentTool.Get();
    // The reference is cleared whether or not the tool is still in the hand, so Damage cannot use
    // one that has been put away.
    controller->CurrentTool.Reset();
    // A tool that went back to its pool on its own (its hand was deactivated) may serve someone else now.
    if (held && !held->IsInPool() && held->node().Parent() == toolSpawnPlace.Get())
        held->node().SetActive(false);
}

void PlayerState_Damage::Describe(Schema<PlayerState_Damage>& s) {
    s.Base<PlayerState>()
        .Field("damageSpeed", &PlayerState_Damage::damageSpeed)
        .Field("damageClip", &PlayerState_Damage::damageClip)
        .Field("toolSpawnPlace", &PlayerState_Damage::toolSpawnPlace)
        .Field("toolSelector", &PlayerState_Damage::toolSelector);
}

}  // namespace holdout
