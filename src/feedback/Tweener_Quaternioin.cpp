/*
 * Blends rotations through the inherited Step, leaving the interpolation and the handling of the
 * factor to math::Nlerp.
 */
#include "feedback/Tweener_Quaternioin.h"

#include "platform/math/MathUtil.h"

namespace holdout {

void Tweener_Quaternioin::OnTweenLoop(float currentPassedTime, float t) {
    Step(currentPassedTime, t,
         [](const TweenValueHelper<Quat>& h, float f) { return math::Nlerp(h.from, h.to, f); });
}

}  // namespace holdout
