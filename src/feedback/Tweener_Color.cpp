/*
 * Blends colours by giving the inherited Step a linear from-to formula, evaluated with a clamped
 * factor.
 */
#include "feedback/Tweener_Color.h"

#include "platform/math/MathUtil.h"

namespace holdout {

void Tweener_Color::OnTweenLoop(float currentPassedTime, float t) {
    Step(currentPassedTime, t, [](const TweenValueHelper<Color>& h, float f) {
        return h.from + (h.to - h.from) * math::Clamp01(f);
    });
}

}  // namespace holdout
