/*
 * Stores the controller as a Component reference; the cast back relies on the setter accepting
 * nothing but a PlayerController.
 */
#include "player/PlayerProvider.h"

#include "player/PlayerController.h"

namespace holdout {

PlayerController* PlayerProvider::GetPlayerController() const {
    return static_cast<PlayerController*>(playerController_.Get());
}

void PlayerProvider::SetPlayerController(PlayerController* controller) {
    playerController_ = Ref<Component>(controller);
}

}  // namespace holdout
