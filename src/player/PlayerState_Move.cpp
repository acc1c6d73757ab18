/*
 * Movement is permitted only between enter and exit of this state. Each frame work targets come
 * first, then walking, and without input the player falls back to idle.
 */
#include "player/PlayerState_Move.h"

#include "player/PlayerController.h"

namespace holdout {

void PlayerState_Move::OnEnter() {
    PlayerState::OnEnter();
    if (PlayerController* controller = playerController()) {
        controller->SetCanMove(true);
        controller->CrossFadeBase("Move", 0.1f);
        controller->SetWorkLayerWeight(0.f);
    }
}

void PlayerState_Move::OnExit() {
    PlayerState::OnExit();
    // Every way out passes here, to work as well as to idle, so the permission given on enter
    // never outlasts the state.
    if (PlayerController* controller = playerController()) controller->SetCanMove(false);
}

void PlayerState_Move::OnUpdate() {
    PlayerController* controller = playerController();
    if (!controller) return;
    if (controller->ChangeToWorkStateIfTargets()) return;
    if (controller->IsMoving()) {
        controller->BodyDirection = controller->MoveDirection();
        PlayerState::OnUpdate();
        return;
    }
    if (PlayerState* idle = controller->idleState.Get()) controller->ChangeState(idle);
}

}  // namespace holdout
