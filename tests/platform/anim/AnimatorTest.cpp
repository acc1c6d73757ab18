/*
 * Plays hand-made clips on a small rig with an arm and a leg and checks the poses, state times,
 * root motion and events that come out frame by frame. A test builds its clips, hands layers of
 * states to Controller, makes the animator and then steps the engine; the shown values are read
 * from the nodes. The first frame after a state starts shows its starting time and later steps add
 * 1/60 s, so Step(31) plays half a second. The clips last one second, which makes normalized time
 * equal to seconds at speed 1. Two tests at the end leave the rig out and compare the sampling
 * helpers with the plain calculations they must match.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AnimTestSupport.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/math/MathUtil.h"

namespace holdout::testing {
namespace {

using AnimatorTest = RigTest;

// The same value at every time, so a blended pose depends on the weights alone.
AnimationCurve Flat(float value) {
    return AnimationCurve::Constant(0.f, 1.f, value);
}
// Rises from 0 to `to` over the second, so the pose tells the phase: Ramp(10) shows 3.7 at phase
// 0.37.
AnimationCurve Ramp(float to) {
    return AnimationCurve::Linear(0.f, 0.f, 1.f, to);
}

TEST_F(AnimatorTest, CrossFadeWeighsBothStatesEquallyHalfwayThroughTheTransition) {
    auto* a = Keep(MakeClip(
        "A", 1.f, true, {{"Arm", "localPosition.x", Flat(0.f)}, {"Arm", "localEulerAngles.y", Flat(0.f)}}));
    // B differs from A in both position and angle, so one fade checks that the two kinds of curve
    // take the same weight.
    auto* b = Keep(MakeClip(
        "B", 1.f, true, {{"Arm", "localPosition.x", Flat(10.f)}, {"Arm", "localEulerAngles.y", Flat(90.f)}}));
    Controller({{MakeState("A", a), MakeState("B", b)}});
    Animator* animator = MakeAnimator();
    Step();

    animator->CrossFade("B", 0.5f, 0);  // half of B's one second
    // The target counts as the current state from the call on, though its weight is still zero.
    EXPECT_TRUE(animator->IsInState(0, "B"));
    Step();  // the fade's first frame still shows A
    EXPECT_NEAR(arm->LocalPosition().x, 0.f, 1e-4f);
    Step(15);  // 0.25 s of 0.5
    EXPECT_TRUE(animator->IsInTransition(0));
    // Weight 0.25 / 0.5 = 0.5, so x is halfway from 0 to 10 and the angle halfway from 0 to 90.
    EXPECT_NEAR(arm->LocalPosition().x, 5.f, 1e-3f);
    EXPECT_NEAR(arm->LocalEulerAngles().y, 45.f, 1e-2f);
    // Thirty frames after the fade's first one, the whole 0.5 s has passed and A no longer counts.
    Step(15);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_NEAR(arm->LocalPosition().x, 10.f, 1e-4f);
    EXPECT_NEAR(arm->LocalEulerAngles().y, 90.f, 1e-2f);
}

// Cross-fading to the state already playing restarts it, fading in from the pose shown at the
// call: no jump back to the clip's start.
TEST_F(AnimatorTest, CrossFadeToThePlayingStateRestartsItFromTheShownPose) {
    auto* walk = Keep(MakeClip("Walk", 1.f, true, {{"Arm", "localPosition.x", Ramp(10.f)}}));
    Controller({{MakeState("Walk", walk)}});
    Animator* animator = MakeAnimator();
    Step(31);  // the first frame shows the start, thirty more advance 0.5 s
    ASSERT_NEAR(arm->LocalPosition().x, 5.f, 1e-3f);
    ASSERT_NEAR(animator->GetCurrentStateNormalizedTime(0), 0.5f, 1e-4f);

    // The fade lasts 0.2 of the one-second clip, which is 12 frames.
    animator->CrossFade("Walk", 0.2f, 0);
    // The time restarts at once, while the pose stays at the held 5 until the fade moves it.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(0), 0.f);
    Step();
    EXPECT_NEAR(arm->LocalPosition().x, 5.f, 1e-3f);
    Step(6);  // 0.1 s: the restarted clip shows 1, halfway between the held 5 and it
    // 0.5 * 5 + 0.5 * 1 = 3.
    EXPECT_NEAR(arm->LocalPosition().x, 3.f, 1e-3f);
    Step(6);
    // The fade is over at 0.2 s and the restarted clip alone shows 10 * 0.2 = 2.
    EXPECT_NEAR(arm->LocalPosition().x, 2.f, 1e-3f);
    EXPECT_FALSE(animator->IsInTransition(0));
}

// One start of a state: whether its clip loops, the normalized time to start at, and the x the arm
// must then show.
struct Offset {
    bool loop;
    float offset;
    float poseX;
};
class AnimatorOffsetTest : public RigTest, public ::testing::WithParamInterface<Offset> {};

TEST_P(AnimatorOffsetTest, StateStartedAtAnOffsetReportsThatPhaseAndShowsIt) {
    const Offset c = GetParam();
    auto* cut = Keep(MakeClip("Cut", 1.f, c.loop, {{"Arm", "localPosition.x", Ramp(10.f)}}));
    Controller({{MakeState("Idle", nullptr), MakeState("Cut", cut)}});
    Animator* animator = MakeAnimator();
    Step();
    // A fade of zero length switches at once, so the pose comes from Cut alone.
    animator->CrossFade("Cut", 0.f, 0, c.offset);
    // The offset is reported as given, whole loops included: 2.25 stays 2.25 and is not wrapped to
    // 0.25.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(0), c.offset);
    Step();
    // The first frame shows the offset itself; time moves on only from the second.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(0), c.offset);
    EXPECT_NEAR(arm->LocalPosition().x, c.poseX, 1e-3f);
}

// A looping clip wraps 2.25 to phase 0.25 and shows 2.5; one that does not loop holds its end, so
// 1.5 shows 10.
INSTANTIATE_TEST_SUITE_P(Phases, AnimatorOffsetTest,
                         ::testing::Values(Offset{true, 0.37f, 3.7f}, Offset{true, 2.25f, 2.5f},
                                           Offset{false, 0.37f, 3.7f}, Offset{false, 1.5f, 10.f}));

// The harvesting swing keeps its phase when the character starts walking: the phase read from
// the base layer continues on the upper layer while the base switches to walking.
TEST_F(AnimatorTest, PhaseReadFromOneLayerContinuesOnAnother) {
    auto* cut = Keep(MakeClip("Cut", 1.f, true, {{"Arm", "localPosition.x", Ramp(10.f)}}));
    auto* move = Keep(MakeClip("Move", 1.f, true, {{"Leg", "localPosition.z", Flat(3.f)}}));
    Controller({{MakeState("Cut", cut), MakeState("Move", move)},
                {MakeState("Empty", nullptr), MakeState("Cut", cut)}});
    Animator* animator = MakeAnimator();
    // The first frame shows the start and 84 more make 84 / 60 = 1.4, so the arm stands at 4.
    Step(85);  // 1.4 loops
    const float shown = arm->LocalPosition().x;
    const float phase = animator->GetCurrentStateNormalizedTime(0);
    // More than one loop must have passed, so that the carried phase includes a whole loop as well
    // as a fraction.
    ASSERT_GT(phase, 1.f);

    // Layers above the base start without weight, so the upper Cut would not show without this.
    animator->SetLayerWeight(1, 1.f);
    animator->CrossFade("Move", 0.f, 0);
    animator->CrossFade("Cut", 0.f, 1, phase);
    Step();
    // Move animates only the leg, so the arm's pose now comes from the upper layer and must not
    // jump.
    EXPECT_NEAR(arm->LocalPosition().x, shown, 1e-3f);
    EXPECT_FLOAT_EQ(leg->LocalPosition().z, 3.f);
    Step();
    // One frame further on, the swing has advanced by 1/60 of its 10 units: it plays on and is not
    // merely held.
    EXPECT_NEAR(arm->LocalPosition().x, shown + 10.f / 60.f, 1e-3f);
}

struct SpeedCase {
    float parameter;
    float normalizedTime;  // after one second
    float poseX;
};
class AnimatorSpeedTest : public RigTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeedTest, SpeedParameterScalesPlaybackAndZeroHoldsTheStart) {
    const SpeedCase c = GetParam();
    auto* getUp = Keep(MakeClip("GetUp", 1.f, true, {{"Arm", "localPosition.x", Ramp(10.f)}}));
    // The state takes its speed from the parameter named here, which the controller must also
    // declare in its second argument.
    Controller({{MakeState("Getting Up", getUp, "GetUpSpeed")}}, {"GetUpSpeed"});
    Animator* animator = MakeAnimator();
    // Set before the first frame, so all the time played is scaled by it.
    animator->SetFloat("GetUpSpeed", c.parameter);
    // One frame to show the start and sixty to play one second.
    Step(61);
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(0), c.normalizedTime, 1e-4f);
    EXPECT_NEAR(arm->LocalPosition().x, c.poseX, 1e-3f);
}

// At speed 2.25 the clip passes two whole loops and stands at phase 0.25, hence x = 2.5 beside a
// normalized time of 2.25.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorSpeedTest,
                         ::testing::Values(SpeedCase{0.f, 0.f, 0.f}, SpeedCase{0.5f, 0.5f, 5.f},
                                           SpeedCase{2.25f, 2.25f, 2.5f}));

// The parameter is the weight of the upper layer.
class AnimatorLayerWeightTest : public RigTest, public ::testing::WithParamInterface<float> {};

// A higher layer overrides only what its state animates, by its weight, from the next frame on.
TEST_P(AnimatorLayerWeightTest, UpperLayerOverridesWhatItAnimatesByItsWeight) {
    const float w = GetParam();
    auto* base = Keep(MakeClip(
        "Base", 1.f, true, {{"Arm", "localPosition.x", Flat(2.f)}, {"Leg", "localPosition.x", Flat(7.f)}}));
    auto* upper = Keep(MakeClip("Upper", 1.f, true, {{"Arm", "localPosition.x", Flat(10.f)}}));
    Controller({{MakeState("Base", base)}, {MakeState("Upper", upper)}});
    Animator* animator = MakeAnimator();
    Step();
    // Until its weight is set, the upper layer leaves the base pose alone.
    ASSERT_FLOAT_EQ(arm->LocalPosition().x, 2.f);

    animator->SetLayerWeight(1, w);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), w);
    Step();
    // The weight blends from the base's 2 towards the upper layer's 10: at 0.5 the arm stands at 2
    // + 8 * 0.5 = 6.
    EXPECT_NEAR(arm->LocalPosition().x, 2.f + 8.f * w, 1e-5f);
    // Upper has no curve for the leg, so the base keeps it in full at any weight.
    EXPECT_FLOAT_EQ(leg->LocalPosition().x, 7.f);
}

INSTANTIATE_TEST_SUITE_P(Weights, AnimatorLayerWeightTest, ::testing::Values(0.f, 0.5f, 1.f));

TEST_F(AnimatorTest, PropertiesNoPlayingStateDrivesReturnToTheRigsPose) {
    // The rig's own pose is set before the animator exists, and at 1 so that it differs from both
    // zero and the clip's 5.
    arm->SetLocalPosition({1.f, 0.f, 0.f});
    auto* swing = Keep(MakeClip("Swing", 1.f, true, {{"Arm", "localPosition.x", Flat(5.f)}}));
    auto* walk = Keep(MakeClip("Walk", 1.f, true, {{"Leg", "localPosition.x", Flat(4.f)}}));
    Controller({{MakeState("Swing", swing), MakeState("Walk", walk)}});
    Animator* animator = MakeAnimator();
    Step();
    ASSERT_FLOAT_EQ(arm->LocalPosition().x, 5.f);
    animator->Play("Walk");
    Step();
    // Walk does not drive the arm, so it goes back to 1 and does not keep the last value Swing
    // wrote.
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 1.f);
    EXPECT_FLOAT_EQ(leg->LocalPosition().x, 4.f);
}

TEST_F(AnimatorTest, DeactivationReturnsLayersToTheirDefaultStatesAndKeepsParameters) {
    // The first state of a layer is its default, so Idle is where a reset must lead.
    Controller({{MakeState("Idle", nullptr), MakeState("Run", nullptr)}}, {"MoveSpeed"});
    Animator* animator = MakeAnimator();
    animator->SetFloat("MoveSpeed", 3.f);
    animator->Play("Run");
    Step();
    // Switching the node off and on resets the states, while the parameter set above must survive.
    rig->SetActive(false);
    rig->SetActive(true);
    EXPECT_TRUE(animator->IsInState(0, "Idle"));
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 3.f);

    // Unknown names change nothing.
    animator->CrossFade("Flying", 0.1f);
    animator->SetFloat("Altitude", 9.f);
    EXPECT_TRUE(animator->IsInState(0, "Idle"));
    // A parameter the controller does not declare is not created by setting it, and reads as 0.
    EXPECT_FLOAT_EQ(animator->GetFloat("Altitude"), 0.f);
}

// ---- root motion -------------------------------------------------------------------------------

struct MoveTaker : Component, AnimatorMoveHandler {
    glm::vec3 total{0.f};
    // Adds up each frame's movement, so the total can be compared with the length of the clip's
    // root curve.
    void OnAnimatorMove(Animator& a) override { total += a.RootMotionDelta(); }
};

TEST_F(AnimatorTest, RootMotionSwitchedAtRunTimeMovesTheNodeAlongItsFacing) {
    // The empty path means the rig's own node, which makes this the root curve.
    auto* walk = Keep(MakeClip("Walk", 1.f, true, {{"", "localPosition.z", Ramp(2.f)}}));
    Controller({{MakeState("Walk", walk)}});
    rig->SetLocalEulerAngles({0.f, 90.f, 0.f});  // facing +x
    Animator* animator = MakeAnimator();
    Step(31);  // root motion off: the root curve does not move the node
    EXPECT_NEAR(glm::length(rig->Position()), 0.f, 1e-5f);
    EXPECT_EQ(animator->RootMotionDelta(), glm::vec3(0.f));

    animator->SetApplyRootMotion(true);
    // The curve falls from 2 back to 0 at the wrap, yet the movement must add up forwards: 1 to
    // the loop's end and 1 after it, turned from the clip's z to world x by the facing.
    Step(60);  // from phase 0.5 to 1.5: across the loop's wrap
    EXPECT_NEAR(rig->Position().x, 2.f, 1e-3f);
    EXPECT_NEAR(rig->Position().z, 0.f, 1e-3f);

    animator->SetApplyRootMotion(false);
    Step(30);
    // Switching root motion off stops the node where it is; it does not return to its start.
    EXPECT_NEAR(rig->Position().x, 2.f, 1e-3f);
}

TEST_F(AnimatorTest, RootMotionGoesToAMoveHandlerInsteadOfTheNode) {
    auto* fall = Keep(MakeClip("Fall", 1.f, false, {{"", "localPosition.z", Ramp(2.f)}}));
    Controller({{MakeState("Falling Forward Death", fall)}});
    auto* taker = rig->AddComponent<MoveTaker>();
    Animator* animator = MakeAnimator();
    animator->SetApplyRootMotion(true);
    Step(91);  // the clip ends after one second and holds
    // Ninety frames play 1.5 s, but the curve ends at 2 after one second and the held end adds no
    // more movement.
    EXPECT_NEAR(taker->total.z, 2.f, 1e-3f);
    // With a handler on the node, the animator leaves the position to it.
    EXPECT_EQ(rig->Position(), glm::vec3(0.f));
}

// ---- events ------------------------------------------------------------------------------------

struct Listener : Component {
    // Must be set before the first frame plays, since OnHit reads the state's time through it.
    Animator* animator = nullptr;
    int hits = 0;
    int loops = 0;
    std::vector<float> hitPhases;
    void OnHit() {
        ++hits;
        float nt = animator->GetCurrentStateNormalizedTime(0);
        // Keeps only the fraction of the loop, so hits from different loops can be held to the
        // same range.
        hitPhases.push_back(nt - std::floor(nt));
    }
    void OnLoopStart() { ++loops; }
};

// A frame length in seconds and a state speed; their product is the share of the clip that one
// frame plays.
struct EventCase {
    float frame;
    float speed;
};
class AnimatorEventTest : public RigTest, public ::testing::WithParamInterface<EventCase> {};

// Events fire exactly once per loop at their time, whether frames are short, land exactly on an
// event, step over it, wrap the loop, or pass more than one loop at once.
TEST_P(AnimatorEventTest, EventFiresOncePerLoopAtItsTime) {
    const EventCase c = GetParam();
    AnimationEvents::Register<Listener>("OnHit", &Listener::OnHit);
    AnimationEvents::Register<Listener>("OnLoopStart", &Listener::OnLoopStart);
    auto* attack = Keep(MakeClip("Attack", 1.f, true, {{"Arm", "localPosition.x", Ramp(1.f)}}));
    attack->AddEvent(Event(0.5f, "OnHit"));
    attack->AddEvent(Event(0.f, "OnLoopStart"));
    AnimatorState state = MakeState("Zombie Attack", attack);
    state.speed = c.speed;
    Controller({{state}});
    auto* listener = rig->AddComponent<Listener>();
    Animator* animator = MakeAnimator();
    listener->animator = animator;

    // Enough frames for about 3.2 loops: 13 frames of 0.25 s give 3.25, while two frames of 4/3
    // loops give 2.67.
    const int frames = static_cast<int>(std::lround(3.2 / (c.frame * c.speed)));
    engine.Frame(c.frame);  // shows the start
    for (int i = 0; i < frames; ++i) engine.Frame(c.frame);
    const double played = animator->GetCurrentStateNormalizedTime(0);
    const double fraction = played - std::floor(played);
    // The end must not fall on an event's time, or rounding would decide whether the last event
    // counts.
    ASSERT_GT(std::abs(fraction - 0.5), 1e-3);
    ASSERT_GT(fraction, 1e-3);

    // Hits lie at 0.5, 1.5, 2.5 and so on: after 3.25 loops, floor(2.75) + 1 = 3 have passed.
    EXPECT_EQ(listener->hits, static_cast<int>(std::floor(played - 0.5)) + 1);
    // The event at time 0 also fires at the very start, hence the one more: 3.25 loops give 4.
    EXPECT_EQ(listener->loops, static_cast<int>(std::floor(played)) + 1);
    // A frame that passes a whole loop or more leaves a phase that says nothing about when the
    // event was due.
    if (c.frame * c.speed < 1.f)
        for (float phase : listener->hitPhases) {
            EXPECT_GE(phase, 0.5f - 1e-4f);
            EXPECT_LT(phase, 0.5f + c.frame * c.speed + 1e-4f);
        }
}

// In turn: short frames, frames that land on 0.5, frames that step from 0.3 to 0.6 over it, and
// frames of 4/3 loops.
INSTANTIATE_TEST_SUITE_P(Frames, AnimatorEventTest,
                         ::testing::Values(EventCase{1.f / 60.f, 1.f}, EventCase{0.25f, 1.f},
                                           EventCase{0.3f, 1.f}, EventCase{1.f / 3.f, 4.f}));

struct GameEventAsset : Asset {};

// Every method writes to the same list, so the list shows the order of the calls as well as their
// arguments.
struct Receiver : Component {
    std::vector<std::string> got;
    GameEventAsset* asset = nullptr;
    void Invoke(GameEventAsset* e) {
        asset = e;
        got.push_back("asset");
    }
    void Ping() { got.push_back("ping"); }
    void TakeFloat(float v) { got.push_back("float " + math::FormatNumber(v)); }
    void TakeInt(int v) { got.push_back("int " + std::to_string(v)); }
    void TakeText(const std::string& v) { got.push_back("text " + v); }
};
// Shares the method name Ping with Receiver, so one event has to reach two component types.
struct OtherReceiver : Component {
    int pings = 0;
    void Ping() { ++pings; }
};
// Has no registered method, so events must pass it by.
struct Bystander : Component {};

TEST_F(AnimatorTest, EventsReachEveryComponentWithTheMethodAndPassTheirArgument) {
    AnimationEvents::Register<Receiver>("Invoke", &Receiver::Invoke);
    AnimationEvents::Register<Receiver>("Ping", &Receiver::Ping);
    AnimationEvents::Register<Receiver>("TakeFloat", &Receiver::TakeFloat);
    AnimationEvents::Register<Receiver>("TakeInt", &Receiver::TakeInt);
    AnimationEvents::Register<Receiver>("TakeText", &Receiver::TakeText);
    AnimationEvents::Register<OtherReceiver>("Ping", &OtherReceiver::Ping);
    GameEventAsset damageEvent;
    auto* cut = Keep(MakeClip("Cut", 1.f, false, {}));
    // Added first though it is due after the 0.1 s events, so the expected order shows that time
    // decides and not the order of adding.
    AnimationEvent invoke = Event(0.2f, "Invoke");
    invoke.objectParameter = &damageEvent;
    cut->AddEvent(invoke);
    AnimationEvent f = Event(0.1f, "TakeFloat");
    f.floatParameter = 2.5f;
    cut->AddEvent(f);
    AnimationEvent i = Event(0.1f, "TakeInt");
    i.intParameter = 7;
    cut->AddEvent(i);
    AnimationEvent t = Event(0.1f, "TakeText");
    t.stringParameter = "axe";
    cut->AddEvent(t);
    cut->AddEvent(Event(0.3f, "Ping"));
    // No component registers this name; the event must have no effect on the others.
    cut->AddEvent(Event(0.3f, "NobodyListens"));
    Controller({{MakeState("CH@Cut", cut)}});
    rig->AddComponent<Bystander>();
    auto* receiver = rig->AddComponent<Receiver>();
    auto* other = rig->AddComponent<OtherReceiver>();
    MakeAnimator();
    // Plays 59/60 s, past the last event at 0.3 s and short of the clip's end.
    Step(60);

    EXPECT_EQ(receiver->asset, &damageEvent);
    // Events due at the same time arrive in the order they were added: float, int, text.
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"float 2.5", "int 7", "text axe", "asset", "ping"}));
    EXPECT_EQ(other->pings, 1);
}

// A rig remembers where it sampled last (each curve's key span, each bone's angles): sent back
// to an earlier time, or round its loop, it shows what a rig that never played shows there.
TEST_F(AnimatorTest, ARigSentBackOrRoundTheLoopShowsWhatAFreshRigShows) {
    const AnimationCurve swing({{0, 0, 0, 0}, {0.25f, 40, 100, 100}, {0.5f, 10, 0, 0}, {1, -30, 0, 0}});
    auto* clip = Keep(MakeClip("Swing", 1.f, true,
                               {{"Arm", "localEulerAngles.x", swing},
                                {"Arm", "localPosition.y", swing},
                                {"Leg", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 350)}}));
    Controller({{MakeState("Swing", clip)}});
    const glm::vec3 pose(0.f, 30.f, 5.f);  // the angles no curve drives stay
    arm->SetLocalEulerAngles(pose);
    Animator* animator = MakeAnimator();
    Step(70);  // round the loop once
    // The starts go back, repeat, go forward, return to zero and pass the end of the loop, so the
    // remembered places are wrong in different ways.
    for (float at : {0.7f, 0.1f, 0.1f, 0.9f, 0.f, 0.3f, 1.2f}) {
        animator->Play("Swing", 0, at);
        Node* fresh = Node::Create("Rig");
        Node* freshArm = Node::Create("Arm", fresh);
        Node* freshLeg = Node::Create("Leg", fresh);
        // The fresh rig needs the same angles, because the clip drives only x and the arm's y and
        // z stay as set.
        freshArm->SetLocalEulerAngles(pose);
        auto* freshAnimator = fresh->AddComponent<Animator>();
        freshAnimator->SetController(&controller);
        freshAnimator->Play("Swing", 0, at);
        // Both rigs show the start and then play one frame, so they stand at the same time.
        Step(2);
        // Compared exactly: remembering the last place may save work but must not change the
        // result at all.
        EXPECT_EQ(arm->LocalRotation(), freshArm->LocalRotation()) << at;
        EXPECT_EQ(arm->LocalPosition(), freshArm->LocalPosition()) << at;
        EXPECT_EQ(leg->LocalRotation(), freshLeg->LocalRotation()) << at;
        Destroy(fresh);
    }
}

TEST(RotationFromHalfAngles, IsEulersRotationToTheBit) {
    // Covers signed zeros, negative angles, more than a full turn and an angle close to zero.
    const glm::vec3 angles[] = {{0.f, 0.f, 0.f},         {-0.f, 0.f, -0.f},    {90.f, 0.f, 0.f},
                                {0.f, -45.5f, 0.f},      {10.f, 200.f, -75.f}, {359.9f, 720.f, 1e-7f},
                                {-1234.5f, 0.3f, 89.99f}};
    for (const glm::vec3& a : angles) {
        glm::vec3 sine, cosine;
        for (int c = 0; c < 3; ++c) {
            // The helper takes the sines and cosines of half of each angle in radians, not the
            // angles.
            const float half = a[c] * math::Deg2Rad * 0.5f;
            sine[c] = std::sin(half);
            cosine[c] = std::cos(half);
        }
        const glm::quat q = math::Euler(a);
        // The helper's result holds x, y, z and then w.
        EXPECT_EQ(anim::RotationFromHalfAngles(sine, cosine), glm::vec4(q.x, q.y, q.z, q.w))
            << a.x << " " << a.y << " " << a.z;
    }
}

// A layer that weighs nothing samples nothing; a cross-fade on it later still starts from what it
// would have shown, as on a layer that weighed its full share all along.
TEST_F(AnimatorTest, AWeightlessLayerCrossFadesFromWhatItWouldHaveShown) {
    auto* idle = Keep(MakeClip("Idle", 1.f, true, {{"Arm", "localPosition.x", Ramp(4.f)}}));
    auto* reach =
        Keep(MakeClip("Reach", 1.f, true,
                      {{"Arm", "localEulerAngles.x", Ramp(80.f)}, {"Arm", "localPosition.y", Ramp(2.f)}}));
    Controller({{MakeState("Idle", idle)}, {MakeState("Reach", reach)}});
    // Its upper layer keeps its starting weight of zero until the fade begins.
    Animator* weightless = MakeAnimator();
    // The second rig repeats the node names because the clips' curves find their nodes by them.
    Node* other = Node::Create("Rig");
    Node* otherArm = Node::Create("Arm", other);
    Node::Create("Leg", other);
    auto* weighed = other->AddComponent<Animator>();
    weighed->SetController(&controller);
    weighed->SetLayerWeight(1, 1.f);
    // The upper layer's time runs on without weight: after 19/60 s it would show an x angle of 80
    // * 19 / 60, about 25.3 degrees.
    Step(20);
    for (Animator* a : {weightless, weighed}) {
        // The fade comes before the weight is raised, so the weightless rig has to work out a
        // starting pose it never sampled.
        a->CrossFade("Reach", 0.5f, 1, 0.25f);
        a->SetLayerWeight(1, 1.f);
    }
    // Twelve frames stay well inside the 30-frame fade, so the starting pose still has a part in
    // each compared pose.
    for (int i = 0; i < 12; ++i) {
        Step();
        EXPECT_EQ(arm->LocalRotation(), otherArm->LocalRotation()) << i;
        EXPECT_EQ(arm->LocalPosition(), otherArm->LocalPosition()) << i;
    }
}

TEST(LocalTime, ALoopingClipsTimeIsFmodsRemainderToTheBit) {
    for (float length : {1.1f, 0.7f, 1.f / 3.f, 2.5f, 0.025f}) {
        // The float is widened as it is, so the double keeps its rounding: 1.1f does not become
        // exactly 1.1.
        const double len = length;
        std::vector<double> times = {0.0, len, 2 * len, 1e5 * len, 1e5};
        for (int k = 1; k < 3000; k += 7) {
            const double at = k * len;
            // The remainder drops from nearly the whole length to zero at each multiple, so the
            // nearest doubles on both sides are tried, along with mid-loop times and times that
            // build up in frame steps.
            times.insert(times.end(), {at, std::nextafter(at, 0.0), std::nextafter(at, 1e9), at + len * 0.5,
                                       at + 1.0 / 60.0, k / 60.0, k * 0.0166});
        }
        for (double t : times)
            EXPECT_EQ(anim::LocalTime(t, len, true), static_cast<float>(std::fmod(t, len)))
                << t << " in " << length;
    }
}

}  // namespace
}  // namespace holdout::testing
