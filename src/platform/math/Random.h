// The game's one source of random numbers, seedable so a run can be replayed. Replayable: game code
// draws from here only, never from an engine of its own or one seeded from the clock.
#pragma once

#include <compare>
#include <cstdint>

#include "platform/math/MathTypes.h"

namespace holdout {

/// A random 128-bit value; sorting by it gives a random order.
struct Guid {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    auto operator<=>(const Guid&) const = default;
};

/// Process-wide generator (xoshiro256**) used from the main thread only. Until Seed is called it runs
/// from a fixed seed, so runs are reproducible unless the caller seeds from the clock.
class Random {
public:
    /// Restarts the sequence; the same seed gives the same draws in the same order.
    static void Seed(std::uint64_t seed);

    /// Uniform in [0, 1], both ends included.
    static float Value();
    /// Uniform in [min(a, b), max(a, b)], both ends included.
    static float Range(float a, float b);
    /// Uniform integer in [a, b): b is never returned. Returns a when a >= b.
    static int Range(int a, int b);
    /// A uniformly random point of the unit disc (length at most 1).
    static Vec2 InsideUnitCircle();
    /// A uniformly random unit vector.
    static Vec3 OnUnitSphere();
    /// A uniformly random point of the unit ball (length at most 1).
    static Vec3 InsideUnitSphere();
    static holdout::Guid Guid();
    /// 64 raw random bits.
    static std::uint64_t Bits();
};

}  // namespace holdout
