// A random value from one of several authored ranges (authored inside other components'
// settings): each range is equally likely, whatever its width.
#pragma once

#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"

namespace holdout {

struct RandomInRanges {
    /// x = minimum, y = maximum, both included.
    std::vector<Vec2> ranges;

    const std::vector<Vec2>& Ranges() const { return ranges; }
    void SetRanges(std::vector<Vec2> r) { ranges = std::move(r); }

    /// Draws once from every range, then returns one of the draws chosen uniformly. 0 without ranges.
    float GetRandomValue() const;

    static void Describe(Schema<RandomInRanges>& s) { s.Field("ranges", &RandomInRanges::ranges); }
};

}  // namespace holdout
