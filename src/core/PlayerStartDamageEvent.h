// Raised by the player's harvesting animation as the swing starts: the tool swells.
#pragma once

#include "core/GameEvent.h"

namespace holdout {

class PlayerStartDamageEvent : public SimpleGameEvent<PlayerStartDamageEvent> {
public:
    bool runOnce() const override { return false; }
};

}  // namespace holdout
