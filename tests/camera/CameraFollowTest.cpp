// The follow camera in the authored test world: following the player, queued focus shots with
// the joystick cut off, and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/CameraFacer.h"
#include "camera/CameraFollow.h"
#include "camera/CameraTarget.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "player/PlayerWorld.h"

using namespace holdout;

namespace {

class FollowCamera : public holdout::testing::PlayerWorld {
protected:
    CameraFollow* Follow() const { return CameraFollow::Instance.Get(); }
    Node* CameraNode() const { return Follow()->GetNode(); }
    Vec3 Offset() const { return Follow()->DefaultProperties().positionOffset; }
    Node* Marker(const std::string& name, const Vec3& position) {
        Node* n = GetEngine().Scenes().ActiveScene().CreateNode(name);
        n->SetPosition(position);
        return n;
    }
    /// Runs frames until `done` holds (at most `seconds`); false if it never did.
    template <class F>
    bool RunUntil(F done, float seconds = 10.f) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
};

}  // namespace

TEST_F(FollowCamera, TheFirstPhysicsStepSnapsAndThenTheCameraFollowsThePlayer) {
    Follow()->SetTarget(Follow()->target.Get());  // before the first step: not a focus change
    EXPECT_FALSE(Follow()->isChangingFocus);
    RunUntil([&] { return !Follow()->FirstFrame; }, 0.1f);
    EXPECT_LT(math::Distance(CameraNode()->Position(), Position() + Offset()), 1e-4f);
    EXPECT_LT(math::QuatAngle(CameraNode()->Rotation(), math::Euler(54.5f, 0, 0)), 0.01f);

    Touch({300, 0});
    RunFor(0.5f);
    // Behind the player while it walks, on it once it stops.
    EXPECT_GT(math::Distance(CameraNode()->Position(), Position() + Offset()), 0.1f);
    Release();
    RunFor(1.5f);
    EXPECT_LT(math::Distance(CameraNode()->Position(), Position() + Offset()), 0.02f);
    EXPECT_TRUE(Follow()->IsFocusOnTarget());
}

TEST_F(FollowCamera, WithZoomTwoTheCameraSitsAtHalfTheOffset) {
    Follow()->SetZoom(2.f);
    RunFor(0.1f);
    EXPECT_LT(math::Distance(CameraNode()->Position(), Position() + Offset() * 0.5f), 1e-4f);
}

TEST_F(FollowCamera, TwoQueuedShotsPlayInOrderWithTheInputCutOffAndTheCameraComesBack) {
    RunFor(0.1f);
    Node* first = Marker("LookoutA", {12, 0, -12});
    Node* second = Marker("LookoutB", {-12, 0, 12});
    PlayerController* player = Player();
    std::vector<std::string> started;
    std::vector<float> startedAt;
    auto note = [&](const char* name) {
        return Delegate<void()>([&, name] {
            started.push_back(name);
            startedAt.push_back(Time::GameTime());
            EXPECT_FALSE(player->InputConnected()) << name;
        });
    };
    Follow()->AddFocusTarget(CameraFocusData(first, 1.f, 0.f, true, false, note("A")));
    Follow()->AddFocusTarget(CameraFocusData(second, 1.f, 0.f, true, true, note("B")));

    ASSERT_TRUE(RunUntil([&] { return started.size() == 1; }, 0.1f));
    EXPECT_EQ(Follow()->Target(), first);
    // A drag during the shot moves nothing.
    const Vec3 start = Position();
    Touch({0, 300});
    RunFor(0.5f);
    Release();
    EXPECT_LT(math::Distance(Position(), start), 1e-3f);

    // Between the shots the joystick is given back, then cut again for the second.
    bool inputBackBetween = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            inputBackBetween = inputBackBetween || (started.size() == 1 && player->InputConnected());
            return started.size() == 2;
        },
        5.f));
    EXPECT_TRUE(inputBackBetween);
    EXPECT_EQ(started, (std::vector<std::string>{"A", "B"}));
    // Each shot is held for its focus time and until the camera has come close.
    EXPECT_GE(startedAt[1] - startedAt[0], 1.f);
    EXPECT_LT(math::Distance(CameraNode()->Position(), first->Position() + Offset()),
              Follow()->panDstLimit + 0.5f);
    EXPECT_EQ(Follow()->Target(), second);

    // The last shot asks to come back: the camera returns to the player with the joystick on.
    ASSERT_TRUE(RunUntil([&] { return Follow()->Target() == Follow()->target.Get(); }, 5.f));
    EXPECT_TRUE(Follow()->focusQueue.empty());
    EXPECT_TRUE(player->InputConnected());
    RunFor(3.f);
    EXPECT_FALSE(Follow()->isChangingFocus);
    EXPECT_LT(math::Distance(CameraNode()->Position(), Position() + Offset()), 0.05f);
    Touch({0, 300});
    RunFor(0.5f);
    EXPECT_GT(math::Distance(Position(), start), 1.f);
}

TEST_F(FollowCamera, ALastShotWithoutFocusBackLeavesTheCameraOnItsNodeWithInputOn) {
    RunFor(0.1f);
    Node* lookout = Marker("Lookout", {10, 0, 10});
    Follow()->AddFocusTarget(CameraFocusData(lookout, 0.5f, 0.f, true, false));
    RunFor(4.f);
    EXPECT_EQ(Follow()->Target(), lookout);
    EXPECT_TRUE(Follow()->focusQueue.empty());
    EXPECT_TRUE(Player()->InputConnected());
    EXPECT_LT(math::Distance(CameraNode()->Position(), lookout->Position() + Offset()), 0.05f);
}

TEST_F(FollowCamera, ADelayedShotJoinsTheQueueAfterItsDelayBehindOneQueuedMeanwhile) {
    RunFor(0.1f);
    Node* late = Marker("Late", {10, 0, 10});
    Node* early = Marker("Early", {-10, 0, 10});
    std::vector<std::string> started;
    Follow()->AddFocusTarget(
        CameraFocusData(late, 0.5f, 1.5f, false, true, Delegate<void()>([&] { started.push_back("late"); })));
    RunFor(1.f);
    EXPECT_TRUE(Follow()->focusQueue.empty());
    Follow()->AddFocusTarget(CameraFocusData(early, 2.f, 0.f, false, false,
                                             Delegate<void()>([&] { started.push_back("early"); })));
    RunFor(0.6f);
    ASSERT_EQ(Follow()->focusQueue.size(), 2u);
    EXPECT_EQ(started, (std::vector<std::string>{"early"}));
    RunFor(5.f);
    EXPECT_EQ(started, (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(Follow()->Target(), Follow()->target.Get());
}

TEST_F(FollowCamera, ANodeWithItsOwnSettingsIsShownWithThem) {
    RunFor(0.1f);
    Node* lookout = Marker("Lookout", {10, 0, 10});
    auto* settings = lookout->AddComponent<CameraTarget>();
    settings->properties = Follow()->DefaultProperties();
    settings->properties.positionOffset = {0, 4, -4};
    settings->properties.fov = 60.f;
    Follow()->AddFocusTarget(CameraFocusData(lookout, 0.5f, 0.f, false, false));
    RunFor(4.f);
    EXPECT_LT(math::Distance(CameraNode()->Position(), lookout->Position() + Vec3(0, 4, -4)), 0.05f);
    EXPECT_NEAR(Follow()->camera->fieldOfView, 60.f, 0.1f);
}

TEST_F(FollowCamera, ABillboardLooksTheWayTheCameraLooks) {
    Node* holder = GetEngine().Scenes().ActiveScene().CreateNode("Holder");
    Node* label = Node::Create("Label", holder);
    label->AddComponent<CameraFacer>();
    // Long enough for the camera to settle: from then on it looks the same way frame after frame.
    RunFor(3.f);
    auto facing = [&] { return math::Dot(label->Forward(), CameraNode()->Forward()) > 0.9999f; };
    EXPECT_TRUE(facing());
    // Whatever turns it, the camera, its holder or a hand, it looks the camera's way again.
    label->SetLocalRotation(math::Euler(0.f, 90.f, 0.f));
    Step();
    EXPECT_TRUE(facing()) << "turned by hand";
    holder->SetRotation(math::Euler(10.f, 45.f, 0.f));
    Step();
    EXPECT_TRUE(facing()) << "its holder turned";
    Node* lookout = Marker("Lookout", {10, 0, 10});
    auto* settings = lookout->AddComponent<CameraTarget>();
    settings->properties = Follow()->DefaultProperties();
    settings->properties.rotation = {30.f, 40.f, 0.f};
    Follow()->AddFocusTarget(CameraFocusData(lookout, 0.5f, 0.f, false, false));
    const Quat before = CameraNode()->Rotation();
    for (int i = 0; i < 60; ++i) {
        Step();
        ASSERT_TRUE(facing()) << "frame " << i << " of the camera's turn";
    }
    EXPECT_GT(math::QuatAngle(CameraNode()->Rotation(), before), 5.f) << "the camera should have turned";
}

// Neither shot moves the camera when it starts, so only the hold can end them.
TEST_F(FollowCamera, AShotThatMovesNothingIsStillHeldForItsTimeAndEndsOnce) {
    Node* lookout = Marker("Lookout", {10, 0, 10});
    int started = 0;
    auto count = Delegate<void()>([&] { ++started; });
    // Requested before the first step, which snaps onto the node instead of panning.
    ASSERT_TRUE(Follow()->FirstFrame);
    Follow()->AddFocusTarget(CameraFocusData(lookout, 0.5f, 0.f, true, false, count));
    RunFor(2.f);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(Follow()->focusQueue.empty());
    EXPECT_EQ(Follow()->Target(), lookout);
    EXPECT_TRUE(Player()->InputConnected());

    // On the node the camera already follows.
    Follow()->AddFocusTarget(CameraFocusData(lookout, 0.5f, 0.f, true, true, count));
    RunFor(0.2f);
    EXPECT_FALSE(Player()->InputConnected());
    RunFor(2.f);
    EXPECT_EQ(started, 2);
    EXPECT_TRUE(Follow()->focusQueue.empty());
    EXPECT_EQ(Follow()->Target(), Follow()->target.Get());
    EXPECT_TRUE(Player()->InputConnected());
}

TEST_F(FollowCamera, ANodeThatIsGoneIsNeverShownAndTheCameraComesHomeFromOne) {
    RunFor(0.1f);
    Node* gone = Marker("Gone", {-10, 0, 10});
    Node* lookout = Marker("Lookout", {10, 0, 10});
    bool goneShown = false;
    Follow()->AddFocusTarget(
        CameraFocusData(gone, 0.5f, 0.f, true, false, Delegate<void()>([&] { goneShown = true; })));
    Destroy(gone);
    Follow()->AddFocusTarget(CameraFocusData(lookout, 0.5f, 0.f, false, false));
    RunFor(3.f);
    EXPECT_FALSE(goneShown);
    EXPECT_EQ(Follow()->Target(), lookout);
    EXPECT_TRUE(Player()->InputConnected());

    // The last shot kept the camera on its node; when that node goes, the camera goes home.
    Destroy(lookout);
    RunFor(3.f);
    EXPECT_EQ(Follow()->Target(), Follow()->target.Get());
    EXPECT_LT(math::Distance(CameraNode()->Position(), Position() + Offset()), 0.05f);
}
