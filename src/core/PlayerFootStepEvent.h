// Raised by the player's walking animation at each step: the controller puffs footstep dust.
#pragma once

#include "core/GameEvent.h"

namespace holdout {

class PlayerFootStepEvent : public SimpleGameEvent<PlayerFootStepEvent> {
public:
    bool runOnce() const override { return false; }
};

}  // namespace holdout
