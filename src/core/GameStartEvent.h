// Raised when the player taps to start; run-once, so it notifies once per scene.
#pragma once

#include "core/GameEvent.h"

namespace holdout {

class GameStartEvent : public SimpleGameEvent<GameStartEvent> {
public:
    bool runOnce() const override { return true; }
};

}  // namespace holdout
