/*
 * Caches the controller once, then checks on update whether it is still alive; derived states that
 * override OnUpdate get the death check by calling this one.
 */
#include "player/PlayerState.h"

#include "player/PlayerController.h"

namespace holdout {

void PlayerState::OnCreate() {
    playerController_ = Ref<PlayerController>(GetComponent<PlayerController>());
}

void PlayerState::OnUpdate() {
    PlayerController* controller = playerController();
    if (!controller || controller->IsAlive()) return;
    if (PlayerState* die = controller->dieState.Get()) controller->ChangeState(die);
}

}  // namespace holdout
