// The zombie's flinch: the hit-reaction clip plays through, then the zombie takes up the fight
// again (or, dead, goes to idle where its death clip plays).
#pragma once

#include "platform/authoring/Schema.h"
#include "zombies/ZombieState.h"

namespace holdout {

class ZombieState_ReactToHit : public ZombieState {
public:
    /// Set by the reaction clip's end event.
    bool IsReactDone = false;

    void OnEnter() override;
    void OnUpdate() override;

    static void Describe(Schema<ZombieState_ReactToHit>& s) { s.Base<ZombieState>(); }
};

}  // namespace holdout
