/*
 * Draws the random multiplier and curve of one axis, with a shared straight line as fallback.
 */
#include "feedback/SplashOffsetData.h"

#include "platform/math/Random.h"

namespace holdout {

const AnimationCurve& StraightLineCurve() {
    static const AnimationCurve line = AnimationCurve::Identity();
    return line;
}

float SingleAxisDynamicOffsetData::GetMultiplier() const {
    return Random::Range(offsetMultiplier.x, offsetMultiplier.y);
}

const AnimationCurve& SingleAxisDynamicOffsetData::GetCurve() const {
    // The result is a reference into offsetCurve or to the static line, so changing the vector can
    // invalidate it.
    if (offsetCurve.empty()) return StraightLineCurve();
    return offsetCurve[static_cast<size_t>(Random::Range(0, static_cast<int>(offsetCurve.size())))];
}

}  // namespace holdout
