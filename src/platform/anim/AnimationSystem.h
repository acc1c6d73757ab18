// Runs every live animator and legacy clip player once per frame, in the engine's animation phase
// (after Update and the routine resumptions, before LateUpdate).
#pragma once

namespace holdout {

/// What the animation phase drives: Animator and the legacy Animation player.
class AnimationPlayer {
public:
    virtual ~AnimationPlayer() = default;
    /// Advances by `deltaTime` scaled seconds, writes the pose, then fires the events passed.
    virtual void Evaluate(float deltaTime) = 0;
};

class AnimationSystem {
public:
    /// Players join while live (enabled on an active node); the phase is registered with the
    /// current engine while any player is live.
    static void Add(AnimationPlayer* player);
    static void Remove(AnimationPlayer* player);
    static int LiveCount();
};

}  // namespace holdout
