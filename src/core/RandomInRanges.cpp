#include "core/RandomInRanges.h"

#include "platform/math/Random.h"

namespace holdout {

float RandomInRanges::GetRandomValue() const {
    if (ranges.empty()) return 0.f;
    // One draw per range, in order, keeps the sequence of random numbers the same whichever
    // range wins.
    std::vector<float> draws;
    draws.reserve(ranges.size());
    for (const Vec2& r : ranges) draws.push_back(Random::Range(r.x, r.y));
    return draws[static_cast<size_t>(Random::Range(0, static_cast<int>(draws.size())))];
}

}  // namespace holdout
