#include "platform/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace holdout {
namespace {

TEST(AnimationCurve, HermiteScalesTangentsByTheKeyInterval) {
    // Over a span of 1: 0.5 (the values' mean) - 0.125 * inTangent.
    const AnimationCurve unit({{0, 0, 0, 0}, {1, 1, 2, 0}});
    EXPECT_NEAR(0.25f, unit.Evaluate(0.5f), 1e-6f);
    // Over a span of 2 the same slope weighs twice as much: 1 - 0.125 * (2 * 2).
    const AnimationCurve wide({{0, 0, 0, 0}, {2, 2, 2, 0}});
    EXPECT_NEAR(0.5f, wide.Evaluate(1.0f), 1e-6f);
}

TEST(AnimationCurve, HoldsEndValuesOutsideTheKeysAndDoesNotClamp) {
    const AnimationCurve line = AnimationCurve::Linear(1, 5, 3, 9);
    EXPECT_FLOAT_EQ(5.0f, line.Evaluate(-10.0f));
    EXPECT_FLOAT_EQ(7.0f, line.Evaluate(2.0f));
    EXPECT_FLOAT_EQ(9.0f, line.Evaluate(10.0f));

    // At 0.6 the value term is 3 * 0.36 - 2 * 0.216 = 0.648 and the tangent term 4 * 0.096 =
    // 0.384, together 1.032. The curve may pass its highest key.
    const AnimationCurve overshoot({{0, 0, 0, 4}, {1, 1, 0, 0}});
    EXPECT_NEAR(1.032f, overshoot.Evaluate(0.6f), 1e-5f);
}

TEST(AnimationCurve, IdentityIsTheUnitLine) {
    const AnimationCurve identity = AnimationCurve::Identity();
    const std::pair<float, float> cases[] = {{-1, 0},      {0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f},
                                             {0.9f, 0.9f}, {1, 1}, {2, 1}};
    for (const auto& [t, v] : cases) EXPECT_NEAR(v, identity.Evaluate(t), 1e-6f) << t;
}

TEST(AnimationCurve, EmptyGivesZeroAndOneKeyGivesItsValue) {
    EXPECT_EQ(0.0f, AnimationCurve().Evaluate(0.5f));
    EXPECT_TRUE(AnimationCurve().IsEmpty());
    // With a single key there is no segment, so its tangents of 1 have no effect.
    const AnimationCurve single({{2, 7, 1, 1}});
    for (float t : {-1.0f, 2.0f, 5.0f}) EXPECT_EQ(7.0f, single.Evaluate(t));
    EXPECT_EQ(3.0f, AnimationCurve::Constant(0, 1, 3).Evaluate(0.4f));
}

TEST(AnimationCurve, EaseInOutHasFlatEnds) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(0.5f, ease.Evaluate(0.5f), 1e-6f);
    // A straight line would give 0.01 here; flat ends give about 3 * 0.01 * 0.01 = 0.0003.
    EXPECT_LT(ease.Evaluate(0.01f), 0.001f);
    EXPECT_GT(ease.Evaluate(0.99f), 0.999f);
}

TEST(AnimationCurve, KeysAddedOutOfOrderAreSorted) {
    AnimationCurve curve;
    // AddKey returns the index where the key landed in time order, so time 0 takes index 0 from
    // time 2, and time 1 then goes between them.
    EXPECT_EQ(0, curve.AddKey(2, 20));
    EXPECT_EQ(0, curve.AddKey(0, 0));
    EXPECT_EQ(1, curve.AddKey(1, 10));
    ASSERT_EQ(3u, curve.keys().size());
    EXPECT_EQ(0.0f, curve.keys()[0].time);
    EXPECT_EQ(2.0f, curve.keys()[2].time);
    EXPECT_NEAR(10.0f, curve.Evaluate(1.0f), 1e-6f);

    // The constructor has to sort as well, since evaluation looks for neighbouring keys in time
    // order.
    const AnimationCurve unsorted({{1, 1, 0, 0}, {0, 0, 0, 0}});
    EXPECT_NEAR(0.5f, unsorted.Evaluate(0.5f), 1e-6f);
}

TEST(AnimationCurve, ARememberedSpanGivesWhatAFreshSearchGives) {
    // Keys sharing a time (a jump), a step, and a plain ramp.
    const AnimationCurve curve({{0, 0, 0, 1}, {1, 1, 1, 0}, {1, 5, 0, 0}, {2, 6, INFINITY, 0}, {3, 2, 0, 0}});
    // Forward in small steps, across the shared time, back to the start (a loop), far ahead,
    // backwards, outside the keys and a NaN; each from the span the call before left.
    const float times[] = {0.1f, 0.5f, 0.99f, 1.f, 1.01f, 1.5f, 2.f, 2.5f, 0.05f, 2.9f,
                           1.2f, 0.7f, -1.f,  3.f, 9.f,   0.3f, NAN, 1.f,  0.2f};
    int span = 0;
    for (float t : times) {
        const float fresh = curve.Evaluate(t);
        EXPECT_EQ(std::isnan(fresh), false) << t;
        EXPECT_EQ(fresh, curve.Evaluate(t, span)) << t;
    }
    // A hint out of range, as a caller that never called before might pass.
    for (int hint : {-5, 0, 4, 5, 1000}) {
        int s = hint;
        EXPECT_EQ(curve.Evaluate(2.5f), curve.Evaluate(2.5f, s)) << hint;
    }
}

}  // namespace
}  // namespace holdout
