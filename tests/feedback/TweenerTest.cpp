// Tweens: the values handed out frame by frame, completion one frame after the last value,
// stopping, and index reuse first-released-first.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "feedback/TweenerHandler.h"
#include "feedback/Tweener_Color.h"
#include "feedback/Tweener_Float.h"
#include "feedback/Tweener_Quaternioin.h"
#include "feedback/Tweener_Vector3.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace holdout {
namespace {

// 1/16 s frames are exact in binary, so progress lands exactly on quarters.
constexpr float kFrame = 0.0625f;

// The fixture runs a real engine whose active scene holds one TweenerHandler, and tests push time
// forward through Step. Tweens built by Recorded write into the shared values and completions
// members, so several recorded tweens running together mix their values in one list; tests that
// need them apart clear the list or use lists of their own.
class TweenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The echo setting is shared by the whole process, so TearDown switches it back on for the
        // tests that follow.
        Log::SetEcho(false);
        handler = engine.Scenes().ActiveScene().CreateNode("Tweener")->AddComponent<TweenerHandler>();
        // One frame passes before the test body, so the handler has already been through a frame
        // when the first tween starts.
        Step();
    }
    void TearDown() override { Log::SetEcho(true); }
    void Step(int frames = 1, float deltaTime = kFrame) {
        for (int i = 0; i < frames; ++i) engine.Frame(deltaTime);
    }
    /// A linear float tween from `from` to `to` that records every value and its completion.
    std::shared_ptr<Tweener_Float> Recorded(float from, float to, float time, bool physics = false,
                                            AnimationCurve curve = {}) {
        // Both callbacks capture the fixture, so a recorded tween may run only while the test
        // object lives.
        return std::make_shared<Tweener_Float>(TweenValueHelper<float>(
            from, to, time, physics, std::move(curve), [this](float v) { values.push_back(v); },
            [this] { ++completions; }));
    }
    Engine engine;
    TweenerHandler* handler = nullptr;
    std::vector<float> values;
    int completions = 0;
};

TEST_F(TweenerTest, AQuarterSecondTweenHandsOutQuartersThenCompletesOneFrameLater) {
    handler->StartTween(Recorded(0.f, 1.f, 0.25f));
    // StartTween hands out the start value itself, before any frame has run.
    EXPECT_EQ(values, (std::vector<float>{0.f}));
    Step(4);
    EXPECT_EQ(values, (std::vector<float>{0.f, 0.25f, 0.5f, 0.75f, 1.f}));
    // Four frames of 0.0625 s use up the 0.25 s and hand out 1, but completion waits for a fifth
    // frame, which adds no further value.
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(values.size(), 5u);
    Step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(handler->tweenPool.empty());
}

TEST_F(TweenerTest, APhysicsTweenAdvancesByTheFixedStepOncePerFrame) {
    // Frames of 1/16 s hold three fixed steps of 0.02 s, yet the tween moves one step a frame.
    handler->StartTween(Recorded(0.f, 1.f, 0.08f, true));
    // 0.08 s is four fixed steps of 0.02 s, so four frames reach the end. Advancing by the frame
    // time of 0.0625 s would already finish in the second frame and give too few values.
    Step(4);
    ASSERT_EQ(values.size(), 5u);
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], 0.25f * i, 1e-5f) << i;
    Step();
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, ThePassedTimeAndProgressReachTheLoopEventAndTheValues) {
    auto tween = Recorded(0.f, 2.f, 0.125f);
    std::vector<std::pair<float, float>> loops;
    tween->SetTweenLoopEvent([&](float passed, float t) { loops.emplace_back(passed, t); });
    int started = 0, ended = 0;
    // Comparing with the tween's own address means an event that passed some other object would
    // not be counted.
    tween->SetTweenStartEvent([&](ITweenerType* t) { started += t == tween.get(); });
    tween->SetTweenEndEvent([&](ITweenerType* t) { ended += t == tween.get(); });
    handler->StartTween(tween);
    EXPECT_EQ(started, 1);
    Step(3);
    using Pair = std::pair<float, float>;
    // The time in a pair runs one step ahead of the progress: after the first frame 0.0625 s have
    // passed while the progress is still the 0 handed out at the start. In the third frame the
    // time stays at 0.125 s, the progress has caught up at 1, and the tween ends.
    EXPECT_EQ(loops, (std::vector<Pair>{{0.0625f, 0.f}, {0.125f, 0.5f}, {0.125f, 1.f}}));
    EXPECT_EQ(ended, 1);
    // An ended tween has let go of its value helper, even though the test still holds the tween
    // through its shared pointer.
    EXPECT_EQ(tween->valueHelper(), nullptr);
}

TEST_F(TweenerTest, ACurveThatOvershootsIsClampedForFloatsVectorsAndColours) {
    // Two frames of a 0.125 s tween sample the curve exactly at its keys 0.5 and 1. Unclamped, the
    // float tween from 0 to 10 would give 15 and then -5; the expected values are 10 and 0.
    AnimationCurve overshoot({{0.f, 0.f, 0.f, 0.f}, {0.5f, 1.5f, 0.f, 0.f}, {1.f, -0.5f, 0.f, 0.f}});
    std::vector<Vec3> vectors;
    std::vector<Color> colours;
    handler->StartTween(Recorded(0.f, 10.f, 0.125f, false, overshoot));
    handler->StartTween(std::make_shared<Tweener_Vector3>(TweenValueHelper<Vec3>(
        Vec3(0), Vec3(10), 0.125f, false, overshoot, [&](Vec3 v) { vectors.push_back(v); })));
    handler->StartTween(std::make_shared<Tweener_Color>(TweenValueHelper<Color>(
        Color(0), Color(1), 0.125f, false, overshoot, [&](Color c) { colours.push_back(c); })));
    Step(2);
    EXPECT_EQ(values, (std::vector<float>{0.f, 10.f, 0.f}));
    EXPECT_EQ(vectors, (std::vector<Vec3>{Vec3(0), Vec3(10), Vec3(0)}));
    EXPECT_EQ(colours, (std::vector<Color>{Color(0), Color(1), Color(0)}));
}

TEST_F(TweenerTest, ATweenFromAValueToItselfIsATimer) {
    handler->StartTween(Recorded(1.f, 1.f, 0.125f));
    Step(3);
    // The equal ends do not shorten the tween: it still takes two frames for its 0.125 s and a
    // third to complete, so it can serve as a delay.
    EXPECT_EQ(values, (std::vector<float>{1.f, 1.f, 1.f}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, ATweenWithoutDurationHandsOutItsEndValueAtOnceAndEndsNextFrame) {
    for (float time : {0.f, -1.f}) {
        values.clear();
        completions = 0;
        handler->StartTween(Recorded(2.f, 5.f, time));
        // Only the end value 5 appears; the start value 2 is skipped when the duration is zero or
        // negative.
        EXPECT_EQ(values, (std::vector<float>{5.f})) << time;
        Step();
        EXPECT_EQ(completions, 1) << time;
        EXPECT_EQ(values.size(), 1u) << time;
    }
    EXPECT_TRUE(handler->tweenPool.empty());
}

TEST_F(TweenerTest, ARotationTweenInterpolatesNormalised) {
    std::vector<Quat> rotations;
    Quat from = QuatIdentity;
    Quat to = math::AngleAxis(90.f, Vec3Up);
    handler->StartTween(std::make_shared<Tweener_Quaternioin>(
        TweenValueHelper<Quat>(from, to, 0.125f, false, {}, [&](Quat q) { rotations.push_back(q); })));
    Step(2);
    ASSERT_EQ(rotations.size(), 3u);
    EXPECT_NEAR(math::QuatAngle(rotations[0], from), 0.f, 1e-3f);
    EXPECT_NEAR(math::QuatAngle(rotations[1], math::Nlerp(from, to, 0.5f)), 0.f, 1e-3f);
    EXPECT_NEAR(math::QuatAngle(rotations[2], to), 0.f, 1e-3f);
    // Halfway between no turn and a 90 degree turn, a plain component-wise blend would have a
    // length of about 0.92, so this fails if the normalising step is lost.
    EXPECT_NEAR(glm::length(rotations[1]), 1.f, 1e-5f);
}

TEST_F(TweenerTest, AStoppedTweenKeepsItsLastValueAndNeverCompletes) {
    auto tween = Recorded(0.f, 1.f, 0.25f);
    int ended = 0;
    tween->SetTweenEndEvent([&](ITweenerType*) { ++ended; });
    int index = handler->StartTween(tween);
    Step();
    handler->StopTween(index);
    // Ten more frames are far beyond the 0.25 s duration, so a tween that was still running would
    // have completed by now.
    Step(10);
    EXPECT_EQ(values, (std::vector<float>{0.f, 0.25f}));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(ended, 0);
    handler->StopTween(index);  // nothing holds it any more
    handler->StopTween(42);
}

TEST_F(TweenerTest, IndexesAreReusedFirstReleasedFirst) {
    std::vector<int> first = handler->StartTween(std::vector<std::shared_ptr<ITweenerType>>{
        Recorded(0, 1, 1), Recorded(0, 1, 1), Recorded(0, 1, 1), Recorded(0, 1, 1)});
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2, 3}));
    // The indexes are released in the order 2, 0, 3, and reuse follows that order, not the numeric
    // one. Index 1 is still running, so a fifth tween gets the fresh index 4 once the released
    // ones are used up.
    handler->StopTween(std::vector<int>{2, 0});
    handler->StopTween(3);
    EXPECT_EQ(handler->StartTween(Recorded(0, 1, 1)), 2);
    EXPECT_EQ(handler->StartTween(Recorded(0, 1, 1)), 0);
    EXPECT_EQ(handler->StartTween(Recorded(0, 1, 1)), 3);
    EXPECT_EQ(handler->StartTween(Recorded(0, 1, 1)), 4);
}

TEST_F(TweenerTest, AnEndedTweenReleasesItsIndexForTheNextTween) {
    int first = handler->StartTween(Recorded(0, 1, 0.0625f));
    Step(2);
    EXPECT_EQ(completions, 1);
    // The old index now names the new tween: stopping by it stops the new one.
    auto later = Recorded(5, 6, 1);
    int second = handler->StartTween(later);
    EXPECT_EQ(second, first);
    handler->StopTween(first);
    // Starting the tween has already recorded its first value, 5, so the list is emptied to show
    // only what arrives after the stop.
    values.clear();
    Step(3);
    EXPECT_TRUE(values.empty());
}

TEST_F(TweenerTest, StoppingAndStartingInOneFrameGivesTheNewTweenTheStoppedIndex) {
    int a = handler->StartTween(Recorded(0, 1, 1));
    Node* driver = engine.Scenes().ActiveScene().CreateNode("Driver");
    struct Swap : Component {
        std::function<void()> run;
        void Update() override {
            // The function is taken out of run before it is called, so the swap happens once
            // however many updates follow. Going through a component's Update puts the stop and
            // the start inside a running engine frame.
            if (run) std::exchange(run, nullptr)();
        }
    };
    int b = -1;
    driver->AddComponent<Swap>()->run = [&] {
        handler->StopTween(a);
        b = handler->StartTween(Recorded(0, 1, 1));
    };
    Step();
    EXPECT_EQ(b, a);
}

TEST_F(TweenerTest, TheHandlerIsPublishedWhileItExists) {
    EXPECT_EQ(TweenerHandler::Instance.Get(), handler);
    Destroy(handler->GetNode());
    // The instance must read as empty straight after Destroy, before another frame has run.
    EXPECT_FALSE(TweenerHandler::Instance);
    Step();
    EXPECT_FALSE(TweenerHandler::Instance);
}

}  // namespace
}  // namespace holdout
