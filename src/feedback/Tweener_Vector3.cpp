/*
 * Blends vectors by giving the inherited Step a linear from-to formula, which moves along a
 * straight line.
 */
#include "feedback/Tweener_Vector3.h"

#include "platform/math/MathUtil.h"

namespace holdout {

void Tweener_Vector3::OnTweenLoop(float currentPassedTime, float t) {
    Step(currentPassedTime, t, [](const TweenValueHelper<Vec3>& h, float f) {
        return h.from + (h.to - h.from) * math::Clamp01(f);
    });
}

}  // namespace holdout
