// A rotation tween: normalised component-wise interpolation, the factor clamped to [0, 1].
#pragma once

#include "feedback/TweenerType.h"
#include "platform/math/MathTypes.h"

namespace holdout {

class Tweener_Quaternioin : public TweenerHolder<Quat> {
public:
    explicit Tweener_Quaternioin(TweenValueHelper<Quat> helper) : TweenerHolder(std::move(helper)) {}
    void OnTweenLoop(float currentPassedTime, float t) override;
};

}  // namespace holdout
