// Raised by the player's harvesting animation at impact: the harvesting state deals one hit.
#pragma once

#include "core/GameEvent.h"

namespace holdout {

class PlayerDamageEvent : public SimpleGameEvent<PlayerDamageEvent> {
public:
    bool runOnce() const override { return false; }
};

}  // namespace holdout
