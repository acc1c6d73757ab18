// The random offsets a splash draws when it starts: fixed offsets of its start and end values,
// and an offset shaped by a curve along the way. Plain records authored inside a SplashData.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/math/AnimationCurve.h"

namespace holdout {

struct SingleAxisOffsetData {
    /// x = min, y = max.
    glm::vec2 offsetMultiplier{0.f};
    /// x = min, y = max.
    glm::vec2 offsetRange{0.f};

    static void Describe(Schema<SingleAxisOffsetData>& s) {
        s.Field("offsetMultiplier", &SingleAxisOffsetData::offsetMultiplier)
            .Field("offsetRange", &SingleAxisOffsetData::offsetRange);
    }
};

/// Three per-axis records, authored as "XAxis", "YAxis" and "ZAxis".
template <class Axis>
struct WorldSpaceAxes {
    Axis XAxis;
    Axis YAxis;
    Axis ZAxis;

    template <class T>
    static void Describe(Schema<T>& s) {
        s.Field("XAxis", &WorldSpaceAxes::XAxis)
            .Field("YAxis", &WorldSpaceAxes::YAxis)
            .Field("ZAxis", &WorldSpaceAxes::ZAxis);
    }
};

struct WorldSpaceOffsetData : WorldSpaceAxes<SingleAxisOffsetData> {};

struct SingleAxisDynamicOffsetData {
    /// x = min, y = max.
    glm::vec2 offsetMultiplier{0.f};
    /// May be empty (then the straight line).
    std::vector<AnimationCurve> offsetCurve;

    /// Uniform in [offsetMultiplier.x, offsetMultiplier.y].
    float GetMultiplier() const;
    /// A random element of offsetCurve, or the straight line when it is empty.
    const AnimationCurve& GetCurve() const;

    static void Describe(Schema<SingleAxisDynamicOffsetData>& s) {
        s.Field("offsetMultiplier", &SingleAxisDynamicOffsetData::offsetMultiplier)
            .Field("offsetCurve", &SingleAxisDynamicOffsetData::offsetCurve);
    }
};

struct WorldSpaceDynamicOffsetData : WorldSpaceAxes<SingleAxisDynamicOffsetData> {};

/// The line (0, 0) -> (1, 1), shared by every fallback.
const AnimationCurve& StraightLineCurve();

}  // namespace holdout
