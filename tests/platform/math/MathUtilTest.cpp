/*
 * Pins down the conventions of the math helpers with hand-computed cases: y up, z forward, angles
 * in degrees unless a parameter says radians. Rotations are compared by the angle between them,
 * because a quaternion and its negation are the same rotation. Much of the rest covers the edges:
 * zero vectors, opposite directions, steps longer than the distance left, zero time steps and
 * numbers outside the integer range. The damping functions carry their velocity from call to call
 * through a reference argument, so those tests keep it in a variable beside the value.
 */
#include "platform/math/MathUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace holdout::math {
namespace {

void ExpectNear(const Vec3& expected, const Vec3& actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Same rotation, either sign.
void ExpectSameRotation(const Quat& expected, const Quat& actual, float degrees = 0.01f) {
    EXPECT_LT(QuatAngle(expected, actual), degrees);
}

TEST(Rounding, HalvesGoToEvenAndConversionsTruncateTowardZero) {
    struct Case {
        float value;
        int round, trunc, floor, ceil;
    };
    // Columns are value, round, trunc, floor, ceil. The halves tell the modes apart: 2.5 rounds to
    // the even 2 while 1.5 also rounds to 2, and -1.5 truncates to -1 but floors to -2.
    const Case cases[] = {
        {0.5f, 0, 0, 0, 1},      {1.5f, 2, 1, 1, 2},      {2.5f, 2, 2, 2, 3},  {-0.5f, 0, 0, -1, 0},
        {-1.5f, -2, -1, -2, -1}, {-2.5f, -2, -2, -3, -2}, {0.49f, 0, 0, 0, 1}, {0.51f, 1, 0, 0, 1},
        {-1.7f, -2, -1, -2, -1}, {1.7f, 2, 1, 1, 2},      {3.0f, 3, 3, 3, 3},  {-0.0f, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.round, RoundToInt(c.value));
        EXPECT_EQ(c.trunc, TruncToInt(c.value));
        EXPECT_EQ(c.floor, FloorToInt(c.value));
        EXPECT_EQ(c.ceil, CeilToInt(c.value));
        EXPECT_EQ(static_cast<float>(c.round), Round(c.value));
    }
}

// Converting a float that does not fit an int is undefined behaviour in C++, so the helpers must
// catch these values before the cast.
TEST(Rounding, OutOfRangeSaturatesAndNanGivesZero) {
    EXPECT_EQ(INT_MAX, RoundToInt(1e20f));
    EXPECT_EQ(INT_MIN, TruncToInt(-1e20f));
    EXPECT_EQ(0, RoundToInt(std::nanf("")));
    EXPECT_EQ(INT_MAX, FloorToInt(Infinity));
}

TEST(FormatNumber, WholeNumbersPrintWithoutPointOthersShort) {
    // Negative zero prints without its sign, a million without an exponent, and 20.05 as written
    // although the float nearest to it is not exactly that.
    const std::pair<float, const char*> cases[] = {
        {3.0f, "3"},
        {-12.0f, "-12"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {2.5f, "2.5"},
        {0.25f, "0.25"},
        {0.1f, "0.1"},
        {-100.5f, "-100.5"},
        {1.0f / 3.0f, "0.3333333"},
        {1000000.0f, "1000000"},
        {20.05f, "20.05"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(text, FormatNumber(value)) << value;
    EXPECT_EQ("42", FormatNumber(42));
    EXPECT_EQ("-7", FormatNumber(-7));
    // The value needs more than 32 bits, so it would be mangled if it were narrowed to int on the
    // way.
    EXPECT_EQ("12345678901", FormatNumber(std::int64_t{12345678901}));
}

TEST(Euler, YawFacesSinCosAndPositivePitchLooksDown) {
    for (float a : {0.0f, 30.0f, 90.0f, 135.0f, -60.0f, 270.0f}) {
        SCOPED_TRACE(a);
        const float r = a * Deg2Rad;
        // At 90 degrees yaw this is (1, 0, 0), to the right; at 90 degrees pitch the line below
        // gives (0, -1, 0), straight down.
        ExpectNear({std::sin(r), 0.0f, std::cos(r)}, Euler(0.0f, a, 0.0f) * Vec3Forward);
        ExpectNear({0.0f, -std::sin(r), std::cos(r)}, Euler(a, 0.0f, 0.0f) * Vec3Forward);
        ExpectSameRotation(AngleAxis(a, Vec3Up), Euler(0.0f, a, 0.0f));
    }
}

TEST(Euler, AppliesZThenXThenY) {
    // Roll before yaw: right rolls up and yaw leaves it there (yaw first would send right to -z).
    ExpectNear(Vec3Up, Euler(0.0f, 90.0f, 90.0f) * Vec3Right);
    // Pitch before yaw: up pitches to forward, then yaw turns it to right.
    ExpectNear(Vec3Right, Euler(90.0f, 90.0f, 0.0f) * Vec3Up);
}

TEST(Euler, AnglesRoundTripIntoZeroTo360) {
    // Every pitch here stays strictly between -90 and 90. Beyond that another triple describes the
    // same rotation, and the angles would not come back as given.
    const Vec3 cases[] = {{0, 0, 0},      {10, 20, 30},   {-45, 170, -60}, {89, 0, 0},
                          {30, 270, 180}, {-80, -90, 45}, {0, 359.5f, 0},  {45, 45, 45}};
    for (const Vec3& angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.x << " " << angles.y << " " << angles.z);
        const Vec3 back = EulerAngles(Euler(angles));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            const float wrapped = std::fmod(angles[i] + 360.0f, 360.0f);
            // std::remainder folds the difference into -180 to 180, so 359.9999 against 0 counts
            // as close instead of a full turn apart.
            EXPECT_NEAR(0.0f, std::remainder(back[i] - wrapped, 360.0f), 1e-3f);
        }
    }
}

// At a pitch of 90 or -90 yaw and roll turn about the same axis, so the angles themselves are
// ambiguous and only the rebuilt rotation can be compared.
TEST(Euler, StraightUpOrDownStillRebuildsTheRotation) {
    for (const Vec3& angles : {Vec3(90, 30, 20), Vec3(-90, 10, 40), Vec3(90, 0, 0)}) {
        const Quat q = Euler(angles);
        ExpectSameRotation(q, Euler(EulerAngles(q)));
    }
}

TEST(LookRotation, MapsForwardOntoTheDirection) {
    // The list includes unnormalized vectors and directions parallel or almost parallel to world
    // up, where up alone cannot fix the roll.
    const Vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1},     {-2, 0.5f, 3},
                               {0, 1, 0}, {0, -4, 0}, {0, -1, 1e-3f}};
    for (const Vec3& d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << " " << d.y << " " << d.z);
        const Quat q = LookRotation(d);
        ExpectNear(Normalize(d), q * Vec3Forward);
        EXPECT_NEAR(1.0f, glm::length(q), 1e-5f);
    }
    // Level directions keep the world up.
    ExpectNear(Vec3Up, LookRotation({1, 0, 1}) * Vec3Up);
    // A zero vector has no direction, and the answer is identity rather than NaN.
    ExpectSameRotation(QuatIdentity, LookRotation(Vec3Zero));
}

// The angle limit is in radians and the length limit in units, and each applies on its own: the
// third case turns 0.25 rad while its length goes from 2 to 2.5 on the way to 3.
TEST(VectorRotateTowards, LimitsAngleAndLengthAndReachesTarget) {
    struct Case {
        Vec3 current, target;
        float maxRadians, maxMagnitude;
        Vec3 expected;
    };
    const Case cases[] = {
        // Turn limited to 0.5 rad in the plane of both vectors, length kept.
        {{0, 0, 1}, {1, 0, 0}, 0.5f, 0.0f, {std::sin(0.5f), 0, std::cos(0.5f)}},
        // Length limited, direction already there.
        {{0, 0, 1}, {0, 0, 5}, 1.0f, 1.0f, {0, 0, 2}},
        // Length limited while turning.
        {{0, 0, 2}, {3, 0, 0}, 0.25f, 0.5f, {2.5f * std::sin(0.25f), 0, 2.5f * std::cos(0.25f)}},
        // Within both limits: lands on the target.
        {{0, 0, 1}, {3, 0, 0}, 10.0f, 100.0f, {3, 0, 0}},
        // From zero: moves straight by the length limit.
        {{0, 0, 0}, {0, 0, 5}, 1.0f, 2.0f, {0, 0, 2}},
    };
    for (const Case& c : cases)
        ExpectNear(c.expected, RotateTowards(c.current, c.target, c.maxRadians, c.maxMagnitude));
}

TEST(VectorRotateTowards, OppositeVectorsTurnAboutAPerpendicular) {
    // Opposite vectors span no unique plane, so the turning axis is left open and only length and
    // angle are checked.
    const Vec3 r = RotateTowards({0, 0, 1}, {0, 0, -1}, 0.1f, 0.0f);
    EXPECT_NEAR(1.0f, Magnitude(r), 1e-5f);
    EXPECT_NEAR(0.1f * Rad2Deg, Angle({0, 0, 1}, r), 1e-3f);
    // 4 radians is more than half a turn, so the target is reached.
    ExpectNear({0, 0, -1}, RotateTowards({0, 0, 1}, {0, 0, -1}, 4.0f, 0.0f));
}

TEST(QuatRotateTowards, TurnsByAtMostTheLimit) {
    const Quat to = Euler(0, 90, 0);
    // Here the limit is in degrees, unlike the vector version.
    const Quat step = RotateTowards(QuatIdentity, to, 30.0f);
    EXPECT_NEAR(30.0f, QuatAngle(QuatIdentity, step), 1e-2f);
    EXPECT_NEAR(60.0f, QuatAngle(step, to), 1e-2f);
    ExpectSameRotation(to, RotateTowards(QuatIdentity, to, 100.0f));
    // From 30 degrees the goal is 60 away. Treating -to as a different rotation would make it 300
    // the other way, and a limit of 100 would fall short.
    ExpectSameRotation(to, RotateTowards(step, -to, 100.0f));
}

TEST(Nlerp, ClampsFactorAndTakesTheShorterWay) {
    const Quat a = Euler(0, 10, 0);
    const Quat b = Euler(0, 70, 0);
    ExpectSameRotation(b, Nlerp(a, b, 2.0f));
    ExpectSameRotation(a, Nlerp(a, b, -1.0f));
    ExpectSameRotation(Euler(0, 40, 0), Nlerp(a, b, 0.5f));
    // Blending with -b as it stands would go the long way round and end near yaw 220 instead of
    // 40.
    ExpectSameRotation(Euler(0, 40, 0), Nlerp(a, -b, 0.5f));
    ExpectSameRotation(Euler(0, 40, 0), Slerp(a, -b, 0.5f));
}

TEST(Vectors, AnglesProjectionAndNormalizeThreshold) {
    EXPECT_NEAR(90.0f, Angle(Vec3Right, Vec3Up), 1e-4f);
    // A zero vector has no angle to anything; the result is 0, not NaN.
    EXPECT_EQ(0.0f, Angle(Vec3Zero, Vec3Up));
    // Turning from forward toward right about up is a positive yaw.
    EXPECT_NEAR(90.0f, SignedAngle(Vec3Forward, Vec3Right, Vec3Up), 1e-4f);
    EXPECT_NEAR(-90.0f, SignedAngle(Vec3Right, Vec3Forward, Vec3Up), 1e-4f);
    // The normal has length 2, so the projection must divide by its squared length: 10 / 4 * 2 = 5
    // is the part along y, and removing it leaves (3, 0, 4).
    ExpectNear({3, 0, 4}, ProjectOnPlane({3, 5, 4}, {0, 2, 0}));
    ExpectNear({0, 5, 0}, Project({3, 5, 4}, {0, 2, 0}));
    ExpectNear({1, 1, 0}, Reflect({1, -1, 0}, Vec3Up));
    ExpectNear({0, 0, -1}, Cross(Vec3Up, Vec3Right));
    // A length of 1e-5 still counts as zero, while 2e-5 is normalized to full length.
    EXPECT_EQ(Vec3Zero, Normalize(Vec3(1e-5f, 0, 0)));
    ExpectNear(Vec3Right, Normalize(Vec3(2e-5f, 0, 0)));
    EXPECT_EQ(Vec4(0.0f), Normalize(Vec4(5e-6f, 0, 0, 0)));
}

TEST(MoveTowards, StepsByTheLimitAndNeverOvershoots) {
    EXPECT_FLOAT_EQ(3.0f, MoveTowards(1.0f, 10.0f, 2.0f));
    EXPECT_FLOAT_EQ(-1.0f, MoveTowards(1.0f, -10.0f, 2.0f));
    EXPECT_FLOAT_EQ(10.0f, MoveTowards(9.5f, 10.0f, 2.0f));
    ExpectNear({0, 0, 2}, MoveTowards(Vec3Zero, {0, 0, 5}, 2.0f));
    // Compared exactly, because a step that covers the remaining distance must return the target
    // itself without rounding residue.
    EXPECT_EQ(Vec3(0, 0, 5), MoveTowards({0, 0, 4}, {0, 0, 5}, 2.0f));
}

TEST(Lerp, ClampsTheFactorUnlessUnclamped) {
    EXPECT_FLOAT_EQ(10.0f, Lerp(0.0f, 10.0f, 1.5f));
    EXPECT_FLOAT_EQ(15.0f, LerpUnclamped(0.0f, 10.0f, 1.5f));
    EXPECT_FLOAT_EQ(0.25f, InverseLerp(2.0f, 6.0f, 3.0f));
    // Equal ends would divide by zero; the result is defined as 0.
    EXPECT_FLOAT_EQ(0.0f, InverseLerp(2.0f, 2.0f, 3.0f));
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
}

TEST(SmoothDamp, OneStepMatchesTheSpringAndKeepsVelocity) {
    struct Case {
        float current, target, velocity, smoothTime, maxSpeed, dt;
        float expected, expectedVelocity;
    };
    // The second case differs from the first only in its speed limit of 1, and both position and
    // velocity come out a tenth as large. In the third the value still rises above 5, though its
    // velocity has already turned negative.
    const Case cases[] = {
        {0, 10, 0, 1.0f, Infinity, 0.1f, 0.1726341f, 3.2757886f},
        {0, 10, 0, 1.0f, 1.0f, 0.1f, 0.0172634f, 0.3275789f},
        // Moving away at first: the carried velocity still wins for a step.
        {5, -5, 2, 0.5f, Infinity, 0.02f, 5.0074565f, -1.2555480f},
    };
    for (const Case& c : cases) {
        // SmoothDamp overwrites the velocity it is given, so each overload starts from its own
        // copy of the case's value.
        float velocity = c.velocity;
        EXPECT_NEAR(c.expected, SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.dt),
                    1e-5f);
        EXPECT_NEAR(c.expectedVelocity, velocity, 1e-5f);

        // Motion along one axis must give the same numbers as the scalar version.
        Vec3 velocity3(c.velocity, 0, 0);
        const Vec3 r = SmoothDamp(Vec3(c.current, 0, 0), Vec3(c.target, 0, 0), velocity3, c.smoothTime,
                                  c.maxSpeed, c.dt);
        EXPECT_NEAR(c.expected, r.x, 1e-5f);
        EXPECT_NEAR(c.expectedVelocity, velocity3.x, 1e-5f);
    }
}

TEST(SmoothDamp, ConvergesWithoutOvershoot) {
    float x = 0.0f;
    float v = 0.0f;
    Vec3 p(0.0f);
    Vec3 pv(0.0f);
    const Vec3 goal(4, -2, 7);
    // 240 steps of 1/60 s make 4 seconds, over 13 times the smoothing time, enough to settle
    // within 1e-3.
    for (int i = 0; i < 240; ++i) {
        x = SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
        p = SmoothDamp(p, goal, pv, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f);
        // The path starts at the origin, so a positive dot product would mean that p has passed
        // the goal along its direction.
        ASSERT_LE(Dot(p - goal, goal), 1e-5f);
    }
    EXPECT_NEAR(10.0f, x, 1e-3f);
    ExpectNear(goal, p, 1e-3f);
}

TEST(QuatSmoothDamp, ConvergesTheShorterWayAndHoldsOnZeroStep) {
    const Quat goal = Euler(20, 135, 0);
    // Both signs name the same rotation, so both runs must close in on it alike.
    for (const Quat& target : {goal, -goal}) {
        Quat q = QuatIdentity;
        Quat velocity = QuatIdentity;
        float previous = QuatAngle(q, goal);
        for (int i = 0; i < 120; ++i) {
            q = SmoothDamp(q, target, velocity, 0.2f, 1.0f / 60.0f);
            ASSERT_NEAR(1.0f, glm::length(q), 1e-5f);
            // The angle may not grow from step to step beyond rounding. Taking the long way would
            // widen it first and fail here.
            ASSERT_LE(QuatAngle(q, goal), previous + 1e-3f);
            previous = QuatAngle(q, goal);
        }
        EXPECT_LT(QuatAngle(q, goal), 0.1f);
    }
    Quat velocity = QuatIdentity;
    const Quat start = Euler(0, 30, 0);
    // With no time passed, rotation and velocity must come back exactly as they were, hence the
    // exact comparisons.
    const Quat held = SmoothDamp(start, goal, velocity, 0.2f, 0.0f);
    EXPECT_EQ(start, held);
    EXPECT_EQ(QuatIdentity, velocity);
}

}  // namespace
}  // namespace holdout::math
