// The lightning bolt's strikes: shape, lifetime and independence from the game's random numbers.
#include <gtest/gtest.h>

#include "platform/math/Random.h"
#include "platform/render/LightningBolt.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

using namespace holdout;

TEST(LightningBolt, AStrikeRunsFromStartToEndForItsDurationOnly) {
    Engine engine;
    Node* n = engine.Scenes().ActiveScene().CreateNode("Bolt");
    n->SetPosition({0, 5, 0});
    Node* end = engine.Scenes().ActiveScene().CreateNode("End");
    end->SetPosition({3, 0, 4});
    auto* bolt = n->AddComponent<LightningBolt>();
    bolt->endObject = end;
    bolt->duration = 0.3f;
    // Three generations of halving turn one segment into 2, 4 and then 8, which gives the 9 points
    // expected below.
    bolt->generations = 3;
    Random::Seed(7);
    float before = Random::Value();
    // Seeding again restarts the same sequence. Had Trigger drawn a number, the next Value would
    // be the second of the sequence and differ from `before`.
    Random::Seed(7);
    bolt->Trigger();
    EXPECT_EQ(Random::Value(), before) << "the bolt must not draw from the game's random source";
    // The end node moving after the trigger does not bend a strike already under way.
    end->SetPosition({-10, 0, 0});

    std::vector<glm::vec3> pts;
    std::vector<size_t> ends;
    std::vector<float> alphas;
    bolt->BuildStrikes(Time::GameTimeAsDouble(), pts, ends, alphas);
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_EQ(pts.size(), 9u);
    // The comparison is exact: the jagging may displace inner points but must leave both ends in
    // place.
    EXPECT_EQ(pts.front(), glm::vec3(0, 5, 0));
    EXPECT_EQ(pts.back(), glm::vec3(3, 0, 4));
    EXPECT_TRUE(bolt->IsActive());

    // Twenty frames of 1/60 s make about 0.33 s, just past the duration of 0.3 s.
    for (int i = 0; i < 20; ++i) engine.Frame(1.f / 60.f);
    // Emptied so that the check below speaks of this call alone.
    pts.clear();
    ends.clear();
    bolt->BuildStrikes(Time::GameTimeAsDouble(), pts, ends, alphas);
    EXPECT_TRUE(ends.empty());
    EXPECT_FALSE(bolt->IsActive());
}
