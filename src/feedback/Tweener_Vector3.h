// A 3-vector tween, per component; the curve's factor is clamped to [0, 1].
#pragma once

#include "feedback/TweenerType.h"
#include "platform/math/MathTypes.h"

namespace holdout {

class Tweener_Vector3 : public TweenerHolder<Vec3> {
public:
    explicit Tweener_Vector3(TweenValueHelper<Vec3> helper) : TweenerHolder(std::move(helper)) {}
    void OnTweenLoop(float currentPassedTime, float t) override;
};

}  // namespace holdout
