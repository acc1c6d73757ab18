/*
 * A single hidden four-word state feeds every draw: the public functions shape the 64-bit output
 * of Next into floats, integers, points and ids, and Seed replaces that state whole. Because all
 * callers share the one sequence, adding, removing or reordering a draw anywhere shifts the
 * results that follow it.
 */
#include "platform/math/Random.h"

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {

struct State {
    std::uint64_t s[4];
};

// x is advanced in place, so repeated calls on the same variable give successive, different words.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State MakeState(std::uint64_t seed) {
    // Spreading the seed through splitmix64 keeps small or similar seeds from giving related
    // streams, and never leaves the all-zero state.
    State state{};
    for (std::uint64_t& word : state.s) word = SplitMix64(seed);
    return state;
}

// Built on first use, so a draw made during static initialisation still finds a seeded state.
State& Generator() {
    static State state = MakeState(0x5EED0F4011D0u);
    return state;
}

// k must lie in 1..63: a k of 0 would shift right by 64, which is undefined for a 64-bit value.
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t Next() {
    std::uint64_t* s = Generator().s;
    // The output and t both come from the old s[1], so they must be taken before the lines below
    // overwrite it.
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Generator() = MakeState(seed);
}

std::uint64_t Random::Bits() {
    return Next();
}

float Random::Value() {
    // 24 bits fit a float exactly, so both 0 and 1 come out exactly.
    constexpr float scale = 1.0f / 16777215.0f;
    return static_cast<float>(Next() >> 40) * scale;
}

float Random::Range(float a, float b) {
    const float r = a + (b - a) * Value();
    // Rounding in a + (b - a) * t can land just outside the interval; ordering the bounds also
    // lets a exceed b.
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    if (a >= b) return a;
    // Widened before subtracting, since b - a can exceed the int range: from -2147483648 to
    // 2147483647 the span is 4294967295.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejecting the short top slice of the 64-bit range keeps every value equally likely.
    const std::uint64_t threshold = (0 - span) % span;
    // threshold is 2^64 mod span. With span 6 it is 4, so draws 0..3 are thrown away and the rest
    // divide evenly into six remainders.
    std::uint64_t r = Next();
    while (r < threshold) r = Next();
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Points outside the disc are redrawn rather than pulled in, which would crowd the rim.
        // About 79% are kept, so the number of draws used varies.
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Vec3 Random::OnUnitSphere() {
    constexpr float twoPi = 6.28318530717958647692f;
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value() * twoPi;
    // Uniform z gives equal area to equal bands of a sphere, so no correction is needed near the
    // poles. A z of 0.6 gives a ring of radius 0.8; max keeps rounding from handing sqrt a
    // negative.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

holdout::Guid Random::Guid() {
    const std::uint64_t high = Next();
    return holdout::Guid{high, Next()};
}

}  // namespace holdout
