/*
 * Answers the random questions asked of authored splash settings and lists their fields for the
 * schema. The 2D and 3D settings add their own fields on top of the shared ones.
 */
#include "feedback/SplashData.h"

#include "platform/math/Random.h"
#include "platform/render/Sprite.h"

namespace holdout {

const AnimationCurve& SplashData::GetLerpCurve() const {
    // An empty list makes no random draw, so adding a first curve shifts the later draws of a
    // seeded sequence.
    if (lerpCurves.empty()) return StraightLineCurve();
    // The size is passed as the upper bound, so this relies on the integer Range excluding it. The
    // result refers into lerpCurves and is valid only while that vector is unchanged.
    return lerpCurves[static_cast<size_t>(Random::Range(0, static_cast<int>(lerpCurves.size())))];
}

float SplashData::GetDuration() const {
    return Random::Range(durationRange.x, durationRange.y);
}

void SplashData::Describe(Schema<SplashData>& s) {
    s.Field("durationRange", &SplashData::durationRange)
        .Field("lerpCurves", &SplashData::lerpCurves)
        .Field("lerpOffset", &SplashData::lerpOffset)
        .Field("startOffset", &SplashData::startOffset)
        .Field("endOffset", &SplashData::endOffset);
}

void SplashData3D::Describe(Schema<SplashData3D>& s) {
    s.Base<SplashData>().Field("graphic", &SplashData3D::graphic);
}

void SplashData2D::Describe(Schema<SplashData2D>& s) {
    s.Base<SplashData>()
        .Field("imageSize", &SplashData2D::imageSize)
        .Field("preserveAspect", &SplashData2D::preserveAspect)
        .Field("splashSprite", &SplashData2D::splashSprite)
        .Field("startPosConverterCamera", &SplashData2D::startPosConverterCamera)
        .Field("endPosConverterCamera", &SplashData2D::endPosConverterCamera);
}

}  // namespace holdout
