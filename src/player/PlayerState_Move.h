// Walking under the joystick: the body looks where the character goes.
#pragma once

#include "player/PlayerState.h"

namespace holdout {

class PlayerState_Move : public PlayerState {
public:
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    static void Describe(Schema<PlayerState_Move>& s) { s.Base<PlayerState>(); }
};

}  // namespace holdout
