// One splash's random draw from its settings, made when the splash starts: the lerp curve, the
// offset along the way (a value and a curve per axis), and the start and end offsets.
#pragma once

#include <glm/glm.hpp>

#include "feedback/SplashData.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/Ref.h"

namespace holdout {

class SplashHelper {
public:
    /// Draws in this order: lerp curve; X, Y, Z offset value then curve; start offset; end offset.
    /// Null settings give the straight line and no offsets.
    explicit SplashHelper(SplashData* data);

    const AnimationCurve& LerpCurve() const { return Curve(lerpCurve_); }
    float xOffsetValue = 0.f;
    float yOffsetValue = 0.f;
    float zOffsetValue = 0.f;
    const AnimationCurve& xOffsetCurve() const { return Curve(xCurve_); }
    const AnimationCurve& yOffsetCurve() const { return Curve(yCurve_); }
    const AnimationCurve& zOffsetCurve() const { return Curve(zCurve_); }
    const glm::vec3& StartValueOffset() const { return startValueOffset_; }
    const glm::vec3& EndValueOffset() const { return endValueOffset_; }

    /// (x value * x curve(t), y..., z...); the curves are not clamped.
    glm::vec3 GetLerpOffset(float t) const;
    /// Per axis: uniform in offsetRange times uniform in offsetMultiplier (range drawn first).
    static glm::vec3 GetPointOffset(const WorldSpaceOffsetData& data);

private:
    // The drawn curves live in the settings; should the settings' node go while the splash
    // still runs, the straight line stands in.
    const AnimationCurve& Curve(const AnimationCurve* c) const;
    Ref<SplashData> data_;
    const AnimationCurve* lerpCurve_;
    const AnimationCurve* xCurve_;
    const AnimationCurve* yCurve_;
    const AnimationCurve* zCurve_;
    glm::vec3 startValueOffset_{0.f};
    glm::vec3 endValueOffset_{0.f};
};

}  // namespace holdout
