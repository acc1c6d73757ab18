/*
 * Supplies the scalar, vector, rotation, smoothing and number-formatting helpers in the math
 * namespace. The functions keep no state; the smoothing ones carry their velocity in a reference
 * that the caller must keep between calls. Degenerate input is mostly answered with a fixed
 * fallback rather than a division by zero: Normalize returns zero for a vector too short to have a
 * direction, and the rotation builders test for that and return the identity. Angles are in
 * degrees except in the Vec3 RotateTowards, which takes radians.
 */
#include "platform/math/MathUtil.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace holdout::math {

// ---- Scalars ----

float Clamp(float value, float min, float max) {
    // NaN fails both comparisons and is returned unchanged.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec2 Lerp(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec4 Lerp(const Vec4& a, const Vec4& b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 LerpUnclamped(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * t;
}
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
Vec4 LerpUnclamped(const Vec4& a, const Vec4& b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    // An empty range has no fraction to report. A reversed range works: a = 10, b = 0, value = 7.5
    // gives 0.25.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself lands on it exactly, without overshoot. A negative maxDelta never
    // passes this test and moves away from the target.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
    const Vec3 toTarget = target - current;
    const float sqrDistance = SqrMagnitude(toTarget);
    // The zero test prevents a division by zero below. The sign test is needed because squaring
    // would make a negative step, which moves away, look like a positive one.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger input, about 0.001 near 1000, but never falls below 8
    // epsilon, about 9.5e-7, so values near zero can still match.
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8.0f * std::numeric_limits<float>::epsilon());
    return std::abs(b - a) < tolerance;
}

// ---- Vectors ----

float Magnitude(const Vec3& v) {
    return std::sqrt(SqrMagnitude(v));
}
float SqrMagnitude(const Vec3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
float Distance(const Vec3& a, const Vec3& b) {
    return Magnitude(a - b);
}
float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec3 Normalize(const Vec3& v) {
    const float length = Magnitude(v);
    // Exactly Vec3Zero is returned, and AngleAxis, FromToRotation and LookRotation compare against
    // it to detect a missing direction.
    if (length <= VectorEpsilon) return Vec3Zero;
    return v / length;
}

Vec4 Normalize(const Vec4& v) {
    const float length = std::sqrt(glm::dot(v, v));
    if (length < VectorEpsilon) return Vec4(0.0f);
    return v / length;
}

Quat Normalize(const Quat& q) {
    const float length = std::sqrt(glm::dot(q, q));
    // The fallback is an all-zero quaternion, not the identity. EulerAngles still reads it as zero
    // angles, since its matrix terms then reduce to the identity's.
    if (length < VectorEpsilon) return Quat(0.0f, 0.0f, 0.0f, 0.0f);
    return Quat(q.w / length, q.x / length, q.y / length, q.z / length);
}

float Angle(const Vec3& from, const Vec3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Rad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float angle = Angle(from, to);
    // The cross product's side relative to axis sets the sign: from Vec3Forward to Vec3Right about
    // Vec3Up is +90. Perpendicular or zero cross products count as positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
    // Dividing by the squared length lets planeNormal have any length. For a vanishing normal this
    // returns v and Project returns zero, so the two results still add up to v.
    const float sqrLength = SqrMagnitude(planeNormal);
    if (sqrLength < std::numeric_limits<float>::min()) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqrLength);
}

Vec3 Project(const Vec3& v, const Vec3& onNormal) {
    const float sqrLength = SqrMagnitude(onNormal);
    if (sqrLength < std::numeric_limits<float>::min()) return Vec3Zero;
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vec3 Reflect(const Vec3& direction, const Vec3& normal) {
    // The normal must have unit length; its length is not divided out here.
    return direction - 2.0f * Dot(normal, direction) * normal;
}

namespace {

// A unit vector perpendicular to the unit vector n, built against the axis n leans on least.
Vec3 AnyPerpendicular(const Vec3& n) {
    const Vec3 a = glm::abs(n);
    // The axis with the smallest component is furthest from parallel to n, which keeps the cross
    // product well away from zero.
    const Vec3 basis = (a.x <= a.y && a.x <= a.z) ? Vec3Right : (a.y <= a.z ? Vec3Up : Vec3Forward);
    return Normalize(Cross(n, basis));
}

float MoveLength(float from, float to, float maxDelta) {
    const float delta = to - from;
    // Steps by at most maxDelta without passing the goal: from 5 to 2 with a maxDelta of 1 gives
    // 4.
    return delta > 0.0f ? from + std::min(delta, maxDelta) : from - std::min(-delta, maxDelta);
}

}  // namespace

// Turns the direction and changes the length separately, each with its own limit, then multiplies
// the two.
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadiansDelta, float maxMagnitudeDelta) {
    const float currentLength = Magnitude(current);
    const float targetLength = Magnitude(target);
    // A vector of almost no length has no direction to turn, so the move is made in a straight
    // line.
    if (currentLength <= VectorEpsilon || targetLength <= VectorEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);

    const Vec3 from = current / currentLength;
    const Vec3 to = target / targetLength;
    const float cosine = Dot(from, to);
    // Nearly parallel directions give a cross product too short to yield a rotation axis.
    if (cosine > 1.0f - VectorEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);

    const float angle = std::acos(Clamp(cosine, -1.0f, 1.0f));
    // Opposite directions have no unique axis either, so any perpendicular serves.
    const Vec3 axis = cosine < -1.0f + VectorEpsilon ? AnyPerpendicular(from) : Normalize(Cross(from, to));
    const Vec3 turned = glm::angleAxis(std::min(maxRadiansDelta, angle), axis) * from;
    return turned * MoveLength(currentLength, targetLength, maxMagnitudeDelta);
}

// ---- Rotations ----

Quat Euler(const Vec3& degrees) {
    const Quat qx = glm::angleAxis(degrees.x * Deg2Rad, Vec3Right);
    const Quat qy = glm::angleAxis(degrees.y * Deg2Rad, Vec3Up);
    const Quat qz = glm::angleAxis(degrees.z * Deg2Rad, Vec3Forward);
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    // EulerAngles relies on this order.
    return qy * qx * qz;
}

Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}

namespace {

float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (wrapped < 0.0) wrapped += 360.0;
    const auto result = static_cast<float>(wrapped);
    // A hair below zero rounds up to exactly 360 in float.
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

Vec3 EulerAngles(const Quat& rotation) {
    const Quat q = Normalize(rotation);
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    // Entries of the matrix Ry * Rx * Rz that the angles are read from.
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    // This root is never negative, so pitch is confined to -90..90 before wrapping. Angles beyond
    // that come back in an equivalent form: Euler(100, 0, 0) reads as about (80, 180, 180).
    const double cosX = std::sqrt(m02 * m02 + m22 * m22);
    const double ax = std::atan2(-m12, cosX);
    double ay = 0.0;
    double az = 0.0;
    if (cosX > 1e-6) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis: put it all in yaw.
        ay = std::atan2(-m20, m00);
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(ax * toDegrees), WrapDegrees(ay * toDegrees), WrapDegrees(az * toDegrees)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 unit = Normalize(axis);
    if (unit == Vec3Zero) return QuatIdentity;
    return glm::angleAxis(degrees * Deg2Rad, unit);
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = Normalize(from);
    const Vec3 b = Normalize(to);
    if (a == Vec3Zero || b == Vec3Zero) return QuatIdentity;
    const float cosine = Dot(a, b);
    if (cosine > 1.0f - 1e-6f) return QuatIdentity;
    // For opposite directions the formula below would collapse to zero, so a half turn about any
    // perpendicular axis is used.
    if (cosine < -1.0f + 1e-6f) return glm::angleAxis(Pi, AnyPerpendicular(a));
    const Vec3 axis = Cross(a, b);
    // Adding 1 to the cosine yields a multiple of the half-angle quaternion, and normalising
    // removes the factor. For a 90 degree turn, w is 1 and the axis has length 1, giving w =
    // 0.707, the cosine of 45 degrees.
    return Normalize(Quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = Normalize(forward);
    if (f == Vec3Zero) return QuatIdentity;
    const Vec3 right = Normalize(Cross(up, f));
    // When up is zero or parallel to forward, roll is undefined, so the shortest turn from
    // Vec3Forward is used.
    if (right == Vec3Zero) return FromToRotation(Vec3Forward, f);
    const Vec3 trueUp = Cross(f, right);
    // The columns are the images of the x, y and z axes, so the result carries Vec3Forward onto f.
    return Normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

float Dot(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float QuatAngle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign is dropped. The dot product is the cosine of
    // half the angle, hence the doubling below.
    const float cosine = std::min(std::abs(Dot(a, b)), 1.0f);
    // Rotations within about 0.16 degrees count as equal, which also makes RotateTowards snap to
    // its target.
    if (cosine > 1.0f - 1e-6f) return 0.0f;
    return std::acos(cosine) * 2.0f * Rad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
    const float angle = QuatAngle(from, to);
    if (angle == 0.0f) return to;
    // The step is a share of the remaining angle: 30 of 90 degrees interpolates one third of the
    // way, and the cap at 1 prevents overshoot.
    return glm::slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // Flipping b when the dot product is negative takes the shorter way round.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const Quat r(a.w + (sign * b.w - a.w) * t, a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                 a.z + (sign * b.z - a.z) * t);
    // Blending components shortens the quaternion, so its unit length is restored here.
    return Normalize(r);
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quat Inverse(const Quat& q) {
    return glm::inverse(q);
}

// ---- Smoothing ----
// The spring is the usual closed-form approximation of a critically damped oscillator: omega is
// chosen so smoothTime is about the time to reach the target, and exp approximates e^(-omega dt).

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    // Limits how far ahead the spring may see its target. With current 0, target 100, maxSpeed 10
    // and smoothTime 0.5, maxChange is 5 and the spring aims at 5. An infinite maxSpeed leaves the
    // target as it is.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;

    // True when the output has crossed the real target, or when a falling value has just reached
    // it. Snapping there and clearing the velocity prevents oscillation.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vec3 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    Vec3 change = current - target;
    const float sqrChange = SqrMagnitude(change);
    // Limits the length of the whole vector rather than each component, so the direction is kept.
    if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
    const Vec3 clampedTarget = current - change;

    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vec3 output = clampedTarget + (change + temp) * exp;

    // A positive dot product means the output lies beyond the target as seen from current, the
    // vector form of the overshoot test.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Vec3Zero;
    }
    return output;
}

Quat SmoothDamp(const Quat& current, const Quat& target, Quat& velocity, float smoothTime, float deltaTime) {
    if (deltaTime == 0.0f) return current;
    // Each component is smoothed towards whichever of target and -target is nearer, so the
    // rotation does not take the long way round.
    const float sign = Dot(current, target) > 0.0f ? 1.0f : -1.0f;
    Vec4 result;
    for (int i = 0; i < 4; ++i)
        result[i] = SmoothDamp(current[i], sign * target[i], velocity[i], smoothTime, deltaTime);
    // Smoothing the four components independently leaves the unit sphere, so the result is pulled
    // back onto it.
    result = Normalize(result);

    // Keeping the velocity tangent to the unit sphere stops it from pulling the result off length.
    const float sqrLength = glm::dot(result, result);
    // Normalize returns zero if the components collapsed; the velocity is then left alone instead
    // of being divided by zero.
    if (sqrLength > 0.0f) {
        const Vec4 v(velocity.x, velocity.y, velocity.z, velocity.w);
        const Vec4 tangent = v - result * (glm::dot(v, result) / sqrLength);
        velocity = Quat(tangent.w, tangent.x, tangent.y, tangent.z);
    }
    return Quat(result.w, result.x, result.y, result.z);
}

// ---- Rounding and number text ----

namespace {

// Casting an out-of-range or NaN double to int is undefined behaviour, so those cases are settled
// first: NaN gives 0 and the rest stop at the int limits.
int SaturateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

double RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) return floor + 1.0;
    if (fraction < 0.5) return floor;
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

}  // namespace

float Round(float value) {
    // Infinity minus its own floor is NaN, so non-finite values skip the fraction arithmetic.
    if (!std::isfinite(value)) return value;
    return static_cast<float>(RoundHalfToEven(value));
}

int RoundToInt(float value) {
    // Infinities pass through the rounding as infinities and saturate; NaN ends as 0.
    return SaturateToInt(RoundHalfToEven(value));
}
int TruncToInt(float value) {
    return SaturateToInt(std::trunc(static_cast<double>(value)));
}
int FloorToInt(float value) {
    return SaturateToInt(std::floor(static_cast<double>(value)));
}
int CeilToInt(float value) {
    return SaturateToInt(std::ceil(static_cast<double>(value)));
}

std::string FormatNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    // Whole values print as plain integers without an exponent, so 3.0 gives "3" and negative zero
    // gives "0". The bound keeps the cast well inside the int64 range.
    if (std::trunc(value) == value && std::abs(value) < 1e15f)
        return FormatNumber(static_cast<std::int64_t>(value));
    std::array<char, 32> buffer{};
    // Seven significant digits hide float noise: 0.1f prints as "0.1" and one third as
    // "0.3333333". At that precision the text always fits the buffer, so the error code is not
    // consulted.
    const auto end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 7);
    return std::string(buffer.data(), end.ptr);
}

std::string FormatNumber(int value) {
    return std::to_string(value);
}
std::string FormatNumber(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace holdout::math
