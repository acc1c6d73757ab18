// The player walking in the authored test world under a scripted finger: ramps, steps, slopes
// and gravity, with real physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "core/PlayerFootStepEvent.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/math/MathUtil.h"
#include "player/PlayerWorld.h"

using namespace holdout;
using holdout::testing::PlayerWorld;

namespace {

float Horizontal(const Vec3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

}  // namespace

TEST_F(PlayerWorld, ADragMovesThePlayerAlongItWithTheStartRamp) {
    Place({0, 0, -8});
    const Vec3 start = Position();
    PlayerSpeedHandler* speed = Speed();
    const float full = speed->HighSpeed();
    ASSERT_EQ(full, 6.f);

    // Up and to the right, beyond the largest radius: full strength toward world (1, 0, 1).
    Pointer().Press(kMiddle);
    Pointer().MoveTo(kMiddle + Vec2(200, 200));
    std::vector<float> speeds;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        speeds.push_back(speed->CurrentSpeed());
    }

    // The ramp hands out its curve over speedChangeTime, from the frame the touch began.
    for (size_t k = 0; k < speeds.size(); ++k) {
        const float t = std::min(1.f, static_cast<float>(k) * kFrame / speed->speedChangeTime);
        EXPECT_NEAR(speeds[k], full * math::Clamp01(speed->startMoveCurve.Evaluate(t)), 1e-3f)
            << "frame " << k;
    }
    EXPECT_TRUE(Player()->IsMoving());
    EXPECT_FALSE(speed->IsChangingSpeed());

    const Vec3 moved = Position() - start;
    EXPECT_NEAR(moved.y, 0.f, 0.02f);
    EXPECT_GT(math::Dot(math::Normalize(Vec3(moved.x, 0, moved.z)), math::Normalize(Vec3(1, 0, 1))), 0.999f);
    // Roughly the integral of the ramped speed (physics steps at 50 Hz, frames at 60 Hz).
    float expected = 0.f;
    for (float s : speeds) expected += s * kFrame;
    EXPECT_NEAR(Horizontal(moved), expected, 0.08f * expected);
    // The root and the turning body both face the way the player walks.
    EXPECT_GT(math::Dot(Player()->GetNode()->Forward(), math::Normalize(Vec3(1, 0, 1))), 0.999f);
    EXPECT_GT(math::Dot(Player()->body->Forward(), math::Normalize(Vec3(1, 0, 1))), 0.999f);
}

TEST_F(PlayerWorld, AReleaseDeceleratesAlongTheStopRampAndStopsOnlyAtItsEnd) {
    Place({0, 0, -8});
    Touch({0, 300});
    RunFor(0.6f);
    PlayerController* player = Player();
    PlayerSpeedHandler* speed = Speed();
    ASSERT_EQ(speed->CurrentSpeed(), 6.f);
    std::vector<bool> changes;
    player->MoveStateChangeEvent.Add([&](bool moving) { changes.push_back(moving); });

    Pointer().Release();
    std::vector<float> speeds;
    std::vector<bool> moving;
    std::vector<float> effective, motion;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        speeds.push_back(speed->CurrentSpeed());
        moving.push_back(player->IsMoving());
        effective.push_back(player->LinearSpeed() * player->NormalDragMagnitude());
        motion.push_back(math::Magnitude(PlayerMover()->CurrentMotion()));
    }

    const size_t last = static_cast<size_t>(std::round(speed->speedChangeTime / kFrame));
    for (size_t k = 0; k < speeds.size(); ++k) {
        const float t = std::min(1.f, static_cast<float>(k) * kFrame / speed->speedChangeTime);
        EXPECT_NEAR(speeds[k], 6.f - 6.f * math::Clamp01(speed->stopMoveCurve.Evaluate(t)), 1e-3f)
            << "frame " << k;
        // Still moving until the ramp reports zero, then stopped for good.
        EXPECT_EQ(moving[k], k < last) << "frame " << k;
    }
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    // Both the speed and the strength follow the ramp: each physics step drives the body at the
    // previous frame's speed times strength, that is speed squared over the full speed.
    for (size_t k = 1; k < last; ++k) {
        EXPECT_NEAR(effective[k], speeds[k] * speeds[k] / 6.f, 1e-4f);
        EXPECT_TRUE(std::abs(motion[k] - effective[k - 1]) < 1e-3f ||
                    std::abs(motion[k] - motion[k - 1]) < 1e-6f)
            << "frame " << k;
    }
    const Vec3 stoppedAt = Position();
    RunFor(0.5f);
    EXPECT_LT(math::Distance(Position(), stoppedAt), 1e-3f);
}

TEST_F(PlayerWorld, TouchingAgainDuringTheStopRampStartsFromTheCurrentSpeed) {
    Place({0, 0, -8});
    Touch({0, 300});
    RunFor(0.6f);
    Pointer().Release();
    Step(6);
    PlayerSpeedHandler* speed = Speed();
    const float effective = speed->CurrentSpeed() * Player()->NormalDragMagnitude();
    ASSERT_GT(effective, 0.f);
    ASSERT_LT(effective, 6.f);
    Pointer().Press(kMiddle);
    Step();
    EXPECT_NEAR(speed->CurrentSpeed(), effective, 1e-5f);
    EXPECT_TRUE(Player()->IsMoving());
}

TEST_F(PlayerWorld, ATouchThatStartsOverTheUserInterfaceMovesNothing) {
    Place({0, 0, -8});
    const Vec3 start = Position();
    Input::SetPointerOverUIHook([](int) { return true; });
    Touch({0, 300});
    RunFor(0.5f);
    Input::SetPointerOverUIHook({});
    RunFor(0.5f);
    EXPECT_FALSE(Player()->IsMoving());
    EXPECT_EQ(Speed()->CurrentSpeed(), 0.f);
    EXPECT_LT(math::Distance(Position(), start), 1e-4f);

    Release();
    Touch({0, 300});
    RunFor(0.5f);
    EXPECT_GT(Position().z - start.z, 1.f);
}

TEST_F(PlayerWorld, TakingTheInputAwayStopsTheWalkAtOnceAndGivingItBackDoesNotSubscribeTwice) {
    Place({0, 0, -8});
    Touch({0, 300});
    RunFor(0.5f);
    PlayerController* player = Player();
    player->GetInputOff();
    EXPECT_FALSE(player->IsMoving());
    EXPECT_EQ(player->MoveDirection(), Vec3Zero);
    EXPECT_EQ(player->NormalDragMagnitude(), 0.f);
    const Vec3 stoppedAt = Position();
    RunFor(0.3f);
    EXPECT_LT(Horizontal(Position() - stoppedAt), 0.05f);

    const size_t drags = Joystick()->OnDragEvent.Count();
    player->GetInputOn();
    player->GetInputOn();
    EXPECT_EQ(Joystick()->OnDragEvent.Count(), drags + 1);
}

namespace {

struct StepCase {
    const char* name;
    /// Start lane in front of the step; the player walks +z into it.
    Vec3 start;
    float stepHeight;
    bool climbed;
};
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerOnSteps : public PlayerWorld, public ::testing::WithParamInterface<StepCase> {};

// Both steps face the player at z = 4.5 and are 3 m deep; the stairs height is 0.45 m.
const StepCase kSteps[] = {
    {"LowStepIsClimbedGradually", {-8, 0, 2}, 0.3f, true},
    {"HighStepIsNeverClimbed", {-2, 0, 2}, 0.8f, false},
};

}  // namespace

TEST_P(PlayerOnSteps, WalksIntoAStep) {
    const StepCase& c = GetParam();
    Place(c.start);
    Touch({0, 300});
    float previousY = Position().y, maxRise = 0.f, maxY = previousY;
    bool lifted = false;
    const Mover* mover = PlayerMover();
    // Until the middle of the low step (or as long at the high one), not off its far side.
    for (int frame = 0; frame < 150 && Position().z < 6.f; ++frame) {
        Step();
        const float y = Position().y;
        maxRise = std::max(maxRise, y - previousY);
        maxY = std::max(maxY, y);
        previousY = y;
        lifted = lifted || mover->TopOfObstaclePos() != Vec3Zero;
    }
    const float liftPerStep = mover->smoothStep * Time::FixedDeltaTime();
    if (c.climbed) {
        EXPECT_TRUE(lifted);
        EXPECT_GE(Position().z, 6.f);
        // Lifted in whole steps until nothing is in front: on top, at most one step's lift above
        // it (custom gravity leaves a body on stairs alone).
        EXPECT_GE(Position().y, c.stepHeight - 0.01f);
        EXPECT_LE(Position().y, c.stepHeight + liftPerStep + 0.01f);
        // Never more than one physics step of lift at a time.
        EXPECT_LE(maxRise, liftPerStep + 0.01f);
    } else {
        EXPECT_FALSE(lifted);
        EXPECT_LT(maxY, 0.05f);
        EXPECT_LT(Position().z, 4.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, PlayerOnSteps, ::testing::ValuesIn(kSteps));

TEST_F(PlayerWorld, WalkingUpAValidSlopeFollowsIt) {
    Place({8, 0, 0});
    Touch({0, 300});
    const Mover* mover = PlayerMover();
    const Vec3 normal = math::Euler(-20, 0, 0) * Vec3Up;
    int onSlope = 0;
    for (int frame = 0; frame < 100; ++frame) {
        Step();
        if (!mover->IsOnSlope()) continue;
        ++onSlope;
        const Vec3 motion = mover->CurrentMotion();
        EXPECT_NEAR(mover->AngleWithWahtsUnder(), 20.f, 0.5f);
        EXPECT_NEAR(math::Dot(motion, normal), 0.f, 1e-3f);
        EXPECT_NEAR(math::Magnitude(motion), 6.f, 1e-3f);
        EXPECT_GT(motion.y, 0.f);
    }
    EXPECT_GT(onSlope, 30);
    // The low end of the ramp meets the ground at z = 3.28.
    const Vec3 p = Position();
    EXPECT_GT(p.z, 6.f);
    EXPECT_NEAR(p.y, (p.z - 3.28f) * std::tan(20.f * math::Deg2Rad), 0.1f);
}

namespace {

struct FallCase {
    const char* name;
    bool customGravity;
    /// Vertical speed after 0.4 s of falling.
    float fallSpeed;
    float tolerance;
};
void PrintTo(const FallCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerFalling : public PlayerWorld, public ::testing::WithParamInterface<FallCase> {};

// Custom gravity replaces the velocity's vertical part every step, so it falls at one step's
// worth of acceleration (100 m/s² x 0.02 s); the engine's gravity keeps accumulating.
const FallCase kFalls[] = {
    {"CustomGravityReplacesTheEngines", true, 2.f, 0.05f},
    {"EngineGravityKeepsTheBodysOwnFall", false, 9.81f * 0.4f, 0.25f},
};

}  // namespace

TEST_P(PlayerFalling, FallsWhileWalking) {
    const FallCase& c = GetParam();
    PlayerMover()->useCustomeGravity = c.customGravity;
    Place({0, 2, -8});
    Touch({0, 300});
    RunFor(0.4f);
    EXPECT_EQ(Body()->useGravity, !c.customGravity);
    EXPECT_NEAR(-Body()->Velocity().y, c.fallSpeed, c.tolerance);
    RunFor(1.5f);
    // Landed: standing on the ground, not sinking into it.
    EXPECT_NEAR(Position().y, 0.f, 0.03f);
    EXPECT_NEAR(Body()->Velocity().y, 0.f, 0.05f);
    EXPECT_TRUE(Player()->IsMoving());
}

INSTANTIATE_TEST_SUITE_P(Gravity, PlayerFalling, ::testing::ValuesIn(kFalls));

TEST_F(PlayerWorld, TheRigWalksWhileMovingAndStandsOnceTheStopRampEnds) {
    Animator* animator = Player()->MyAnimator();
    ASSERT_NE(animator, nullptr);
    int footsteps = 0;
    PlayerFootStepEvent::Register(Delegate<void()>([&] { ++footsteps; }));
    EXPECT_TRUE(animator->IsInState(0, "Happy Idle"));

    // A short drag: the walk plays at the ramp's pace, then at the drag's strength.
    Place({0, 0, -8});
    Touch({0, 40});
    Step();
    EXPECT_TRUE(animator->IsInState(0, "Move"));
    EXPECT_EQ(animator->GetLayerWeight(1), 0.f);
    EXPECT_NEAR(animator->GetFloat("MoveParam"), Speed()->SpeedRatio(), 1e-5f);
    RunFor(1.f);
    const float strength = Player()->NormalDragMagnitude();
    ASSERT_GT(strength, 0.f);
    ASSERT_LT(strength, 1.f);
    EXPECT_NEAR(animator->GetFloat("MoveParam"), strength, 1e-5f);
    EXPECT_GT(footsteps, 0);

    Release();
    EXPECT_TRUE(animator->IsInState(0, "Move"));
    RunFor(0.5f);
    EXPECT_TRUE(animator->IsInState(0, "Happy Idle"));
}

class PlayerBrokenSample : public PlayerWorld, public ::testing::WithParamInterface<float> {};

// One infinite or NaN pointer sample mid-drag (a touch normalised by a zero-sized screen) must not make
// the player's position non-finite for ever: the sample is dropped and the next drag steers as usual.
TEST_P(PlayerBrokenSample, MidDragLeavesThePlayerFiniteAndTheNextDragSteers) {
    Place({0, 0, -8});
    Pointer().Press(kMiddle);
    Pointer().MoveTo(kMiddle + Vec2(0, 200));
    RunFor(0.3f);
    Pointer().MoveTo(Vec2(GetParam(), kMiddle.y));
    Pointer().MoveTo(Vec2(kMiddle.x, GetParam()));
    RunFor(0.3f);
    const Vec3 after = Position();
    ASSERT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
    Pointer().Release();
    RunFor(0.5f);

    const Vec3 start = Position();
    Touch({200, 0});
    RunFor(0.6f);
    const Vec3 moved = Position() - start;
    ASSERT_TRUE(std::isfinite(moved.x) && std::isfinite(moved.z));
    EXPECT_GT(moved.x, 1.f);
    EXPECT_NEAR(moved.z, 0.f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Samples, PlayerBrokenSample,
                         ::testing::Values(std::numeric_limits<float>::infinity(),
                                           std::numeric_limits<float>::quiet_NaN()),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return std::string(std::isnan(info.param) ? "NaN" : "Infinite");
                         });

// Two finite pointer samples so far apart that their difference is beyond a float (a scripted drag
// from one end of the float range to the other) must not make the player non-finite either.
TEST_F(PlayerWorld, ADragBetweenFiniteEndsFarApartLeavesThePlayerFiniteAndTheNextDragSteers) {
    Place({0, 0, -8});
    Pointer().Press(Vec2(-3e38f, kMiddle.y));
    Pointer().MoveTo(Vec2(3e38f, -3e38f));
    RunFor(0.3f);
    const Vec3 after = Position();
    const glm::quat turned = Player()->GetNode()->Rotation();
    ASSERT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
    ASSERT_TRUE(std::isfinite(turned.x) && std::isfinite(turned.y) && std::isfinite(turned.z) &&
                std::isfinite(turned.w));
    Pointer().Release();
    RunFor(0.5f);

    const Vec3 start = Position();
    Touch({200, 0});
    RunFor(0.6f);
    const Vec3 moved = Position() - start;
    ASSERT_TRUE(std::isfinite(moved.x) && std::isfinite(moved.z));
    EXPECT_GT(moved.x, 1.f);
    EXPECT_NEAR(moved.z, 0.f, 0.1f);
}
