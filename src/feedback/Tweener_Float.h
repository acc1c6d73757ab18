// A float tween; a curve that overshoots is clamped, so the value stays between from and to.
#pragma once

#include "feedback/TweenerType.h"
#include "platform/math/MathTypes.h"

namespace holdout {

class Tweener_Float : public TweenerHolder<float> {
public:
    explicit Tweener_Float(TweenValueHelper<float> helper) : TweenerHolder(std::move(helper)) {}
    void OnTweenLoop(float currentPassedTime, float t) override;
};

}  // namespace holdout
