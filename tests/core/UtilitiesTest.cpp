// Random ranges, shuffles and picks, the layer-mask test, and the HUD's count text.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "core/CountText.h"
#include "core/EnumerableExtension.h"
#include "core/LayerUtility.h"
#include "core/RandomInRanges.h"
#include "platform/math/Random.h"

namespace holdout::testing {
namespace {

// Small helpers are checked by exact results where the outcome is fixed and by properties, such as
// shares and distinct values, where it is random. The tests that draw many random values seed the
// generator first, so a run can be repeated. Most need no game, but the layer tests start one with
// an empty scene and change the layer of a single probe node from case to case.
TEST(RandomInRanges, ValuesComeOnlyFromInsideOneOfTheRangesEachAboutHalfTheTime) {
    Random::Seed(7);
    RandomInRanges r;
    // The second range is ten times as wide. Picking by width would put about 1 draw in 11 in the
    // first, so equal shares mean that the range is chosen before the value.
    r.ranges = {Vec2(1, 2), Vec2(10, 20)};
    int low = 0, high = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        float v = r.GetRandomValue();
        if (v >= 1.f && v <= 2.f)
            ++low;
        else if (v >= 10.f && v <= 20.f)
            ++high;
        else
            ADD_FAILURE() << v << " is in neither range";
    }
    // With 4000 draws the share's standard deviation is about 0.008, so the tolerance of 0.05
    // leaves ample room.
    EXPECT_NEAR(low / double(draws), 0.5, 0.05);
    EXPECT_NEAR(high / double(draws), 0.5, 0.05);
}

TEST(RandomInRanges, ASingleDegenerateRangeGivesItsValueAndNoRangesGiveZero) {
    RandomInRanges r;
    EXPECT_EQ(r.GetRandomValue(), 0.f);
    r.ranges = {Vec2(3, 3)};
    EXPECT_EQ(r.GetRandomValue(), 3.f);
}

TEST(CountText, CountsUpToASixDigitFigureFitInAFewCharacters) {
    // Figures up to 9999 are written out. Above that the count is cut, never rounded, so 12399
    // gives 12.3k and not 12.4k; the decimal goes when it is zero or when the unit's figure has
    // three digits, as in 10k and 123k.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},         {7, "7"},         {1000, "1000"},    {9999, "9999"},    {10000, "10k"},
        {12345, "12.3k"}, {12399, "12.3k"}, {99999, "99.9k"},  {100000, "100k"},  {123456, "123k"},
        {999999, "999k"}, {1000000, "1M"},  {1250000, "1.2M"}, {-12345, "-12.3k"}};
    for (const auto& [count, text] : cases) {
        EXPECT_EQ(CountText(count), text) << count;
        EXPECT_LE(CountText(count).size(), 6u) << count;
    }
}

TEST(EnumerableExtension, AShuffleIsAPermutationAndPicksComeFromIt) {
    Random::Seed(11);
    const std::vector<int> source = {1, 2, 3, 4, 5, 6, 7, 8};
    auto shuffled = EnumerableExtension::Shuffle(source);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), source.begin(), source.end()));

    auto three = EnumerableExtension::PickRandom(source, 3);
    ASSERT_EQ(three.size(), 3u);
    // The source has no duplicates, so three different values show that no element is picked
    // twice.
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
    // Asking for 20 of 8 gives all 8.
    EXPECT_EQ(EnumerableExtension::PickRandom(source, 20).size(), source.size());

    std::set<int> seen;
    // The chance that 200 picks miss one of the eight values is far below one in a billion.
    for (int i = 0; i < 200; ++i) seen.insert(EnumerableExtension::PickRandom(source));
    EXPECT_EQ(seen, std::set<int>(source.begin(), source.end()));
    EXPECT_EQ(EnumerableExtension::PickRandom(std::vector<int>{}), 0);
}

class LayerUtilityTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Write("scenes/World.json", R"({"nodes": []})");
        Open();
        Load("World");
        node = scene().CreateNode("Probe");
    }
    Node* node = nullptr;
};

TEST_F(LayerUtilityTest, TheMaskOfAllLayersMatchesEveryLayerButThirtyOne) {
    // A mask of -1 has all 32 bits set, yet layer 31 is expected not to match, in both the int and
    // the LayerMask overload.
    for (int layer = 0; layer < 32; ++layer) {
        node->SetLayer(layer);
        EXPECT_EQ(LayerUtility::HasLayerMask(node, -1), layer != 31) << "layer " << layer;
        EXPECT_EQ(LayerUtility::HasLayerMask(node, LayerMask{-1}), layer != 31) << "layer " << layer;
    }
}

struct MaskCase {
    int layer;
    int mask;
    bool expected;
};

TEST_F(LayerUtilityTest, ALayerIsInAMaskWhenItsBitIsSet) {
    // The mask 0x7fffffff holds bits 0 to 30, so layer 5 is in it. The last case sets only bit 31
    // and still expects no match.
    const MaskCase cases[] = {{8, 1 << 8, true}, {9, 1 << 8, false},    {0, 1, true},
                              {0, 0, false},     {5, 0x7fffffff, true}, {31, 1 << 31, false}};
    for (const MaskCase& c : cases) {
        node->SetLayer(c.layer);
        EXPECT_EQ(LayerUtility::HasLayerMask(node, c.mask), c.expected) << c.layer << " in " << c.mask;
    }
    // A null node is in no mask, not even the full one.
    EXPECT_FALSE(LayerUtility::HasLayerMask(nullptr, -1));
}

}  // namespace
}  // namespace holdout::testing
