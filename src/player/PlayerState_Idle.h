// Standing still: waits for targets to fight or harvest, or for the joystick.
#pragma once

#include "player/PlayerState.h"

namespace holdout {

class PlayerState_Idle : public PlayerState {
public:
    void OnEnter() override;
    void OnUpdate() override;

    static void Describe(Schema<PlayerState_Idle>& s) { s.Base<PlayerState>(); }
};

}  // namespace holdout
