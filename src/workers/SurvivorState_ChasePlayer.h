// The freed survivor runs after the player to a point two units short of it, and jumps there when
// it falls too far behind.
#pragma once

#include "workers/SurvivorState.h"

namespace holdout {

class SurvivorState_ChasePlayer : public SurvivorState {
public:
    /// Authored, units per second.
    float speed = 5.f;
    /// Authored: the turn step given to the mover's rotate, degrees.
    float angularSpeed = 15.f;
    /// Authored: at this distance from the player the survivor jumps to it.
    float offTargetMaxDst = 10.f;

    void OnEnter() override;
    void OnUpdate() override;

    static void Describe(Schema<SurvivorState_ChasePlayer>& s) {
        s.Base<SurvivorState>()
            .Field("speed", &SurvivorState_ChasePlayer::speed)
            .Field("angularSpeed", &SurvivorState_ChasePlayer::angularSpeed)
            .Field("offTargetMaxDst", &SurvivorState_ChasePlayer::offTargetMaxDst);
    }
};

}  // namespace holdout
