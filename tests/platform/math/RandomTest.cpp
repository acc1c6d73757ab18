/*
 * Seeds the shared generator with fixed values and checks the spread and limits of what it then
 * draws. The generator keeps one global state, so each test seeds it first, either directly or
 * through the helper that replays a seed, and its results repeat from run to run. Bounds are
 * checked on thousands of draws, while coverage is judged from sets and counts gathered along the
 * way.
 */
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace holdout {
namespace {

// Mixes three kinds of draw, so two equal lists also show that each kind uses up the same amount
// of generator state on a replay.
std::vector<float> Draws(std::uint64_t seed) {
    Random::Seed(seed);
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(Random::Value());
        out.push_back(static_cast<float>(Random::Range(0, 100)));
        out.push_back(Random::InsideUnitCircle().x);
    }
    return out;
}

TEST(Random, SameSeedGivesTheSameDraws) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
}

TEST(Random, IntRangeIncludesLowerAndExcludesUpper) {
    Random::Seed(1);
    struct Case {
        int a, b;
    };
    for (const Case c : {Case{0, 3}, Case{-3, 0}, Case{14, 18}, Case{5, 6}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int r = Random::Range(c.a, c.b);
            ASSERT_GE(r, c.a);
            ASSERT_LT(r, c.b);
            seen.insert(r);
        }
        // With 2000 draws over at most four values, a missing value points to the range and not to
        // luck: {14, 18} must give 14, 15, 16 and 17.
        EXPECT_EQ(static_cast<std::size_t>(c.b - c.a), seen.size()) << c.a << ".." << c.b;
    }
    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(4, Random::Range(4, 4));
    EXPECT_EQ(7, Random::Range(7, 3));
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random::Seed(2);
    for (int i = 0; i < 5000; ++i) {
        const float r = Random::Range(2.5f, 3.5f);
        ASSERT_GE(r, 2.5f);
        ASSERT_LE(r, 3.5f);
        const float reversed = Random::Range(1.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 1.0f);
    }
    EXPECT_EQ(2.0f, Random::Range(2.0f, 2.0f));
}

TEST(Random, PointsStayInsideTheUnitDiscAndBall) {
    Random::Seed(3);
    int quadrants[4] = {};
    float sumRadius = 0.0f;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = Random::InsideUnitCircle();
        ASSERT_LE(glm::length(p), 1.0f);
        // The index packs two signs: x adds 1 and y adds 2, so (-0.5, 0.5) counts in slot 2.
        quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)]++;
        sumRadius += glm::length(p);
        ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0f);
        ASSERT_NEAR(1.0f, glm::length(Random::OnUnitSphere()), 1e-5f);
    }
    // Uniform over the disc's area puts the mean radius at 2/3 (uniform radius would give 1/2).
    EXPECT_NEAR(2.0f / 3.0f, sumRadius / n, 0.02f);
    // An even spread puts about 1000 points in a quadrant; the limit is 800.
    for (int q : quadrants) EXPECT_GT(q, n / 5);
}

TEST(Random, GuidsAreDistinctAndOrdered) {
    Random::Seed(4);
    std::set<Guid> guids;
    for (int i = 0; i < 1000; ++i) guids.insert(Random::Guid());
    EXPECT_EQ(1000u, guids.size());
    // The first number decides the order and the second only breaks ties, so {0, 9} comes before
    // {1, 0}.
    EXPECT_LT((Guid{1, 0}), (Guid{1, 1}));
    EXPECT_LT((Guid{0, 9}), (Guid{1, 0}));
}

}  // namespace
}  // namespace holdout
