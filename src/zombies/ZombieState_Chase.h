// The zombie's chase: it walks the mesh toward its target until it is close enough to strike,
// and gives up once the target is beyond its escape limit.
#pragma once

#include "platform/authoring/Schema.h"
#include "zombies/ZombieState.h"

namespace holdout {

class ZombieState_Chase : public ZombieState {
public:
    /// It stops this close to its target; it strikes only within this and its attack range.
    float stopDstToTarget = 3.f;
    /// Authored: a zombie without a tool chases with its arms up (the upper layer).
    bool hasTool = true;

    float StopDstToTarget() const { return stopDstToTarget; }

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    static void Describe(Schema<ZombieState_Chase>& s);
};

}  // namespace holdout
