/*
 * Freezes one splash's random choices so that each step evaluates the same curves and offsets. The
 * constructor makes all the draws; after that, evaluation uses no randomness. Curves are held as
 * pointers into the settings and offsets as plain values, so only the curves need a fallback when
 * the settings disappear.
 */
#include "feedback/SplashHelper.h"

#include "feedback/SplashData.h"
#include "platform/math/Random.h"

namespace holdout {

namespace {

float AxisPointOffset(const SingleAxisOffsetData& axis) {
    // Range first, then multiplier: the order of draws is part of a seeded replay.
    const float range = Random::Range(axis.offsetRange.x, axis.offsetRange.y);
    const float multiplier = Random::Range(axis.offsetMultiplier.x, axis.offsetMultiplier.y);
    // With a range of (1, 3) and a multiplier of (-1, 1), draws of 2 and -0.5 give -1. A
    // multiplier range that crosses zero lets the offset go either way.
    return range * multiplier;
}

}  // namespace

SplashHelper::SplashHelper(SplashData* data)
    : data_(data),
      lerpCurve_(&StraightLineCurve()),
      xCurve_(&StraightLineCurve()),
      yCurve_(&StraightLineCurve()),
      zCurve_(&StraightLineCurve()) {
    if (!data) return;
    // These pointers stay good only while the settings keep their curve lists unchanged; Curve()
    // guards against the settings being gone, not against edits.
    lerpCurve_ = &data->GetLerpCurve();
    const WorldSpaceDynamicOffsetData& lerp = data->LerpOffsetValues();
    xOffsetValue = lerp.XAxis.GetMultiplier();
    xCurve_ = &lerp.XAxis.GetCurve();
    yOffsetValue = lerp.YAxis.GetMultiplier();
    yCurve_ = &lerp.YAxis.GetCurve();
    zOffsetValue = lerp.ZAxis.GetMultiplier();
    zCurve_ = &lerp.ZAxis.GetCurve();
    startValueOffset_ = GetPointOffset(data->StartOffset());
    endValueOffset_ = GetPointOffset(data->EndOffset());
}

const AnimationCurve& SplashHelper::Curve(const AnimationCurve* c) const {
    // The shared straight line does not belong to the settings, so it is recognised by address and
    // stays usable without them.
    const bool own = c == &StraightLineCurve();
    return (own || data_.Get()) ? *c : StraightLineCurve();
}

glm::vec3 SplashHelper::GetLerpOffset(float t) const {
    // Most axes carry no offset: their curves need no evaluation.
    return {xOffsetValue != 0.f ? xOffsetValue * xOffsetCurve().Evaluate(t) : 0.f,
            yOffsetValue != 0.f ? yOffsetValue * yOffsetCurve().Evaluate(t) : 0.f,
            zOffsetValue != 0.f ? zOffsetValue * zOffsetCurve().Evaluate(t) : 0.f};
}

glm::vec3 SplashHelper::GetPointOffset(const WorldSpaceOffsetData& data) {
    // Separate statements fix the X, Y, Z order of the draws; as arguments of an ordinary function
    // call their order would be unspecified.
    const float x = AxisPointOffset(data.XAxis);
    const float y = AxisPointOffset(data.YAxis);
    const float z = AxisPointOffset(data.ZAxis);
    return {x, y, z};
}

}  // namespace holdout
