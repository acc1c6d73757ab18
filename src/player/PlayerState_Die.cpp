/*
 * Plays the death and brings the character back to where it started, as a chain of timed steps.
 * OnEnter drops items and schedules StartRecovery, which runs Recover; that schedules GetUp, which
 * schedules Recovered. The steps take 3, 1, 0.5 and 3 seconds, so `hasRecovered` is set about 7.5
 * seconds after death. Input and pickup absorption are off in the meantime: absorption returns in
 * Recovered, input in OnExit.
 */
#include "player/PlayerState_Die.h"

#include "camera/CameraFollow.h"
#include "core/ComponentExtensions.h"
#include "inventory/PlayerInventory.h"
#include "inventory/ScriptableInventoryItem.h"
#include "pickups/PickupManager.h"
#include "pickups/ResourcePickup_TriggerAbsorb.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"
#include "player/PlayerController.h"

namespace holdout {

namespace {
constexpr float kRecoveryDelay = 3.f;
constexpr float kGetUpDelay = 0.5f;
constexpr float kGetUpTime = 3.f;
constexpr float kGetUpSpeed = 2.f;
constexpr float kRecoveringSmoothTime = 0.5f;
constexpr float kPlaySmoothTime = 0.07f;
}  // namespace

void PlayerState_Die::OnStart() {
    PlayerState::OnStart();
    // The position at start is the respawn point, so it has to be recorded before the first death.
    spawnPos = node().Position();
    waitForSeconds = WaitForSeconds(1.f);
}

void PlayerState_Die::OnEnter() {
    PlayerState::OnEnter();
    PlayerController* controller = playerController();
    if (!controller) return;
    // Cleared on each entry; a value left from an earlier death would let OnUpdate leave before
    // the recovery has played.
    hasRecovered = false;
    controller->GetInputOff();
    if (Animator* animator = controller->MyAnimator()) {
        animator->SetApplyRootMotion(true);
        animator->CrossFade("Falling Forward Death", 0.f, 0);
    }
    // Absorption is switched off before the items are thrown, so the character does not take them
    // straight back.
    if (PickupManager* pickups = pickupManager.Get()) pickups->SetCanAbsorb(false);
    LooseItems();
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &PlayerState_Die::StartRecovery),
                                kRecoveryDelay);
}

void PlayerState_Die::StartRecovery() {
    // The delayed call takes a plain void delegate, so this method stands between it and the
    // coroutine.
    StartRoutine(Recover());
}

Routine PlayerState_Die::Recover() {
    // Taken before the character is moved, so the particles appear where it died and not at the
    // respawn point.
    const Vec3 place = deathPlace ? deathPlace->Position() : node().Position();
    ParticlePool::Create(popParticle, place + Vec3(0.f, 1.f, 0.f), 2.5f, true, true, 0.f);
    // The body is moved along with the node so that physics and scene agree on the position, and
    // its velocity is cleared so that no motion from the fall carries over.
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        body->SetPosition(spawnPos);
        body->SetVelocity(Vec3(0.f));
    }
    node().SetPosition(spawnPos);
    CameraFollow* camera = CameraFollow::Instance.Get();
    // The camera stays at the place of death for the one-second wait, then follows with a longer
    // smoothing time until Recovered restores the normal one.
    if (camera) camera->SetIsAllowedToMove(false);
    co_await waitForSeconds;
    // Looked up again because the camera may have been destroyed during the wait.
    camera = CameraFollow::Instance.Get();
    if (camera) {
        camera->DefaultProperties().smoothTime = kRecoveringSmoothTime;
        camera->SetIsAllowedToMove(true);
    }
    if (Animator* animator = playerController() ? playerController()->MyAnimator() : nullptr) {
        // The death animation moved the character by root motion; that ends here, before the clip
        // for getting up begins.
        animator->SetApplyRootMotion(false);
        // The clip holds at its start until the character is told to get up.
        animator->SetFloat("GetUpSpeed", 0.f);
        animator->CrossFade("Getting Up", 0.f, 0);
    }
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &PlayerState_Die::GetUp), kGetUpDelay);
}

void PlayerState_Die::GetUp() {
    if (Animator* animator = playerController() ? playerController()->MyAnimator() : nullptr)
        animator->SetFloat("GetUpSpeed", kGetUpSpeed);
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &PlayerState_Die::Recovered), kGetUpTime);
}

void PlayerState_Die::Recovered() {
    if (CameraFollow* camera = CameraFollow::Instance.Get())
        camera->DefaultProperties().smoothTime = kPlaySmoothTime;
    hasRecovered = true;
    if (PickupManager* pickups = pickupManager.Get()) pickups->SetCanAbsorb(true);
}

void PlayerState_Die::OnUpdate() {
    // No death check here: the character is already dead.
    PlayerController* controller = playerController();
    // Both conditions are needed: the animation must have finished, and the controller must count
    // as alive again, which this state does not bring about itself.
    if (controller && controller->IsAlive() && hasRecovered)
        if (PlayerState* idle = controller->idleState.Get()) controller->ChangeState(idle);
}

void PlayerState_Die::OnExit() {
    PlayerState::OnExit();
    PlayerController* controller = playerController();
    if (!controller) return;
    // Recover has already done this in a full recovery; repeating it covers leaving the state
    // before that step.
    if (Animator* animator = controller->MyAnimator()) animator->SetApplyRootMotion(false);
    controller->GetInputOn();
}

// For each listed item: half of what is carried (rounded down) is removed, and 10 pickups (when
// the half is a multiple of 10) or 11 carry it away, each worth an equal whole share. Whatever
// does not divide evenly is lost; with fewer than 20 carried, the pickups are empty and only burst.
void PlayerState_Die::LooseItems() {
    PlayerInventory* inventory = playerInventory.Get();
    if (!inventory) return;
    const Vec3 from = node().Position();
    for (ScriptableInventoryItem* item : onDeathLooseItem) {
        if (!item) continue;
        const int amount = inventory->GetItemAmount(item);
        if (amount < 1) continue;
        // With 47 carried, 23 are lost: 11 pickups of 2 carry 22 and one is gone. With 40 carried,
        // 20 are lost and 10 pickups of 2 carry them all.
        const int lost = amount / 2;
        const int pieces = lost % 10 == 0 ? 10 : 11;
        const int perPiece = lost / pieces;
        for (int i = 0; i < pieces; ++i) {
            ResourcePickup_TriggerAbsorb* pickup = ResourcePickup_TriggerAbsorb::Create(
                item->TriggerPickupTemplate(), inventory, true, looseItemsRange.GetRandomValue());
            if (!pickup) continue;
            pickup->SetValue(perPiece);
            pickup->SendPickSplash(from);
        }
        // The full half is removed once, after the loop, whatever the pickups add up to and even
        // if some could not be created.
        inventory->Remove(item, lost, GetNode());
    }
}

void PlayerState_Die::Describe(Schema<PlayerState_Die>& s) {
    s.Base<PlayerState>()
        .Field("popParticle", &PlayerState_Die::popParticle)
        .Field("deathPlace", &PlayerState_Die::deathPlace)
        .Field("pickupManager", &PlayerState_Die::pickupManager)
        .Field("playerInventory", &PlayerState_Die::playerInventory)
        .Field("looseItemsRange", &PlayerState_Die::looseItemsRange)
        .Field("onDeathLooseItem", &PlayerState_Die::onDeathLooseItem);
}

}  // namespace holdout
