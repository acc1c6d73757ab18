// Scalar, vector and rotation helpers in the world's conventions: angles in degrees unless a name
// says radians, Euler angles applied z first, then x, then y (q = qy * qx * qz).
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "platform/math/MathTypes.h"

namespace holdout::math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
/// Below this length a vector counts as zero when normalised or used as a direction.
inline constexpr float VectorEpsilon = 1e-5f;

// ---- Scalars ----

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
/// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec2 Lerp(const Vec2& a, const Vec2& b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec4 Lerp(const Vec4& a, const Vec4& b, float t);
float LerpUnclamped(float a, float b, float t);
Vec2 LerpUnclamped(const Vec2& a, const Vec2& b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
Vec4 LerpUnclamped(const Vec4& a, const Vec4& b, float t);
/// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
/// Steps current toward target by at most maxDelta, never past it (a negative maxDelta moves away).
float MoveTowards(float current, float target, float maxDelta);
/// Moves along the displacement by at most maxDistanceDelta, landing exactly on target when within reach.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta);
/// Equal within a relative 1e-6 of the larger magnitude, or within 8 * FLT_EPSILON near zero.
bool Approximately(float a, float b);

// ---- Vectors ----

float Magnitude(const Vec3& v);
float SqrMagnitude(const Vec3& v);
float Distance(const Vec3& a, const Vec3& b);
float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
/// Unit vector, or zero when the length is 1e-5 or less.
Vec3 Normalize(const Vec3& v);
/// Unit 4-vector, or all zeros when the length is below 1e-5.
Vec4 Normalize(const Vec4& v);
/// Unit quaternion, or all zeros (not the identity) when the length is below 1e-5.
Quat Normalize(const Quat& q);
/// Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
float Angle(const Vec3& from, const Vec3& to);
/// Angle in degrees, negative when the turn from -> to is clockwise seen from the tip of axis.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
/// v without its component along planeNormal (need not be unit); v itself for a zero normal.
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
/// The component of v along onNormal (need not be unit); zero for a zero normal.
Vec3 Project(const Vec3& v, const Vec3& onNormal);
/// Mirrors direction off the plane with the given unit normal.
Vec3 Reflect(const Vec3& direction, const Vec3& normal);
/// Turns current toward target by at most maxRadiansDelta and changes its length by at most
/// maxMagnitudeDelta. A zero-length input degrades to MoveTowards; opposite vectors turn about a
/// perpendicular axis.
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadiansDelta, float maxMagnitudeDelta);

// ---- Rotations ----

/// Rotation from Euler angles in degrees: z first, then x, then y.
Quat Euler(const Vec3& degrees);
Quat Euler(float x, float y, float z);
/// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles(q)) == q.
Vec3 EulerAngles(const Quat& q);
/// Rotation of degrees about axis (need not be unit); identity for a zero axis.
Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotation whose forward (+z) is forward and whose up is as close to up as possible. Identity for a
/// zero forward; when forward is parallel to up, the shortest turn from +z to forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3Up);
/// Shortest turn taking from onto to.
Quat FromToRotation(const Vec3& from, const Vec3& to);
/// Angle in degrees (0..180) of the turn between two rotations.
float QuatAngle(const Quat& a, const Quat& b);
/// Turns from toward to by at most maxDegreesDelta; to itself once within reach.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta);
/// Component-wise interpolation the shorter way, t clamped to [0, 1], normalised.
Quat Nlerp(const Quat& a, const Quat& b, float t);
/// Spherical interpolation the shorter way, t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat Inverse(const Quat& q);
float Dot(const Quat& a, const Quat& b);

// ---- Smoothing ----
// Critically damped spring toward target. velocity is the caller's spring state, kept between calls
// and starting at zero; smoothTime is roughly the seconds to reach the target (at least 0.0001);
// maxSpeed caps the speed in units per second. The result never overshoots the target.

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime);
/// Smooths the four components of a rotation toward target, the shorter way, without a speed limit.
/// velocity is four-component spring state (callers start it at the identity); it is kept tangent to
/// the result. A zero deltaTime returns current unchanged.
Quat SmoothDamp(const Quat& current, const Quat& target, Quat& velocity, float smoothTime, float deltaTime);

// ---- Rounding and number text ----
// The int conversions saturate at the int range; NaN gives 0.

/// Nearest value with halves to even (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
float Round(float value);
/// Nearest integer with halves to even (0.5 -> 0, 1.5 -> 2, -0.5 -> 0).
int RoundToInt(float value);
/// Drops the fraction: toward zero (-1.7 -> -1).
int TruncToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

/// The game's number text: whole values print without a point ("3", "-12"), others with up to seven
/// significant digits ("2.5", "0.25", "0.3333333").
std::string FormatNumber(float value);
std::string FormatNumber(int value);
std::string FormatNumber(std::int64_t value);

}  // namespace holdout::math
