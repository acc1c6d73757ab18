// A colour tween over RGBA, per component; the curve's factor is clamped to [0, 1].
#pragma once

#include "feedback/TweenerType.h"
#include "platform/math/MathTypes.h"

namespace holdout {

class Tweener_Color : public TweenerHolder<Color> {
public:
    explicit Tweener_Color(TweenValueHelper<Color> helper) : TweenerHolder(std::move(helper)) {}
    void OnTweenLoop(float currentPassedTime, float t) override;
};

}  // namespace holdout
