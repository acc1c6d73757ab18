// Raised by a platform a moment after its unlock raised the level; every platform listens.
#pragma once

#include "core/GameEvent.h"

namespace holdout {

class AfterLevelUpActionEvent : public SimpleGameEvent<AfterLevelUpActionEvent> {
public:
    bool runOnce() const override { return false; }
};

}  // namespace holdout
