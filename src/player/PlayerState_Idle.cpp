/*
 * Each frame, work comes before walking: a change to a work state ends the update, and movement
 * input is looked at only after that.
 */
#include "player/PlayerState_Idle.h"

#include "platform/scene/Node.h"
#include "player/PlayerController.h"

namespace holdout {

void PlayerState_Idle::OnEnter() {
    PlayerState::OnEnter();
    if (PlayerController* controller = playerController()) {
        controller->CrossFadeBase("Happy Idle", 0.1f);
        // Layer 1 belongs to the work states.
        controller->SetWorkLayerWeight(0.f);
    }
}

void PlayerState_Idle::OnUpdate() {
    PlayerController* controller = playerController();
    if (!controller) return;
    if (controller->ChangeToWorkStateIfTargets()) return;
    if (controller->IsMoving()) {
        if (PlayerState* move = controller->moveState.Get()) controller->ChangeState(move);
        return;
    }
    // Reached only when standing: the body direction follows the node's own forward, so no heading
    // from walking stays behind.
    controller->BodyDirection = controller->Transform()->Forward();
    PlayerState::OnUpdate();
}

}  // namespace holdout
