/*
 * Blends floats by giving the inherited Step a linear from-to formula; factor 0.25 takes 2..6 to
 * 3.
 */
#include "feedback/Tweener_Float.h"

#include "platform/math/MathUtil.h"

namespace holdout {

void Tweener_Float::OnTweenLoop(float currentPassedTime, float t) {
    Step(currentPassedTime, t, [](const TweenValueHelper<float>& h, float f) {
        return h.from + (h.to - h.from) * math::Clamp01(f);
    });
}

}  // namespace holdout
