/*
 * Tests the component that plays single clips by name on a node and its children. Clips are built
 * in code, added to the player and stepped at 60 frames a second, and the checks read the rig's
 * transforms, the active flags and a listener's count. They cover the end of a clip, rewinding,
 * the default clip on activation, and a clip that deactivates the node its own player sits on.
 */
#include "platform/anim/Animation.h"

#include <gtest/gtest.h>

#include <limits>

#include "AnimTestSupport.h"
#include "platform/anim/AnimationEvents.h"

namespace holdout::testing {
namespace {

using AnimationTest = RigTest;

// Holds 1 until `at`, then 0: how clips switch a node off.
AnimationCurve OffAt(float at) {
    // The infinite slopes between the two keys turn the segment into a step. With finite ones the
    // value would slide from 1 to 0 and pass through fractions that mean nothing for an on/off
    // property.
    const float inf = std::numeric_limits<float>::infinity();
    return AnimationCurve({Keyframe{0.f, 1.f, 0.f, inf}, Keyframe{at, 0.f, inf, 0.f}});
}

struct ReviveListener : Component {
    int done = 0;
    void OnReviveAnimDone() { ++done; }
};

TEST_F(AnimationTest, PlaysAClipByNameReportsItsLengthAndKeepsItsLastFrame) {
    AnimationEvents::Register<ReviveListener>("OnReviveAnimDone", &ReviveListener::OnReviveAnimDone);
    auto* deactivate = Keep(MakeClip("Pickup_Deactivate", 0.5f, false,
                                     {{"Arm", "localScale.y", AnimationCurve::Linear(0.f, 1.f, 0.5f, 0.f)},
                                      {"Arm", "active", OffAt(0.5f)}}));
    deactivate->AddEvent(Event(0.5f, "OnReviveAnimDone"));
    auto* spawn = Keep(MakeClip("Spawn", 1.f, false, {}));
    auto* player = rig->AddComponent<Animation>();
    player->AddClip(spawn);
    player->AddClip(deactivate);
    auto* listener = rig->AddComponent<ReviveListener>();

    EXPECT_FLOAT_EQ(player->ClipLength("Pickup_Deactivate"), 0.5f);
    // An unknown clip name gives length 0 rather than an error.
    EXPECT_FLOAT_EQ(player->ClipLength("Missing"), 0.f);
    ASSERT_TRUE(player->Play("Pickup_Deactivate"));
    EXPECT_TRUE(player->IsPlaying("Pickup_Deactivate"));
    // One frame for the start plus 15/60 s: halfway down the 0.5 s ramp from 1 to 0.
    Step(16);  // 0.25 s
    EXPECT_NEAR(arm->LocalScale().y, 0.5f, 1e-4f);
    EXPECT_TRUE(arm->ActiveSelf());
    EXPECT_FLOAT_EQ(arm->LocalScale().x, 1.f);  // channels the clip leaves alone stay

    // Now 45/60 = 0.75 s have passed, beyond the clip's end. The last values stay on the arm, and
    // the event placed exactly at the end must still have fired.
    Step(30);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(arm->ActiveSelf());
    EXPECT_FLOAT_EQ(arm->LocalScale().y, 0.f);
    EXPECT_EQ(listener->done, 1);
    // A finished clip must neither bring the arm back nor fire its event again.
    Step(30);
    EXPECT_FALSE(arm->ActiveSelf());
    EXPECT_EQ(listener->done, 1);
}

TEST_F(AnimationTest, ReplayingThePlayingClipRewindsIt) {
    auto* bounce = Keep(MakeClip("Capacity_Bounce", 1.f, false,
                                 {{"", "localScale.x", AnimationCurve::Linear(0.f, 1.f, 1.f, 2.f)}}));
    auto* player = rig->AddComponent<Animation>();
    player->AddClip(bounce);
    player->Play("Capacity_Bounce");
    Step(31);
    // Thirty advancing frames are 0.5 s, so the 1 to 2 ramp stands at 1.5.
    ASSERT_NEAR(rig->LocalScale().x, 1.5f, 1e-4f);
    player->Play("Capacity_Bounce");
    // The time is reset by the call itself; the pose follows on the next frame, which shows the
    // start again.
    EXPECT_FLOAT_EQ(player->CurrentTime(), 0.f);
    Step();
    EXPECT_FLOAT_EQ(rig->LocalScale().x, 1.f);
}

// A pooled object's player starts its default clip each time it comes back; a clip that switches
// its own node off ends there.
TEST_F(AnimationTest, DefaultClipPlaysOnActivationAndAClipCanSwitchItsOwnNodeOff) {
    // The rig is off while the player is set up, so that switching it on is what starts the
    // default clip.
    rig->SetActive(false);
    auto* spawn = Keep(
        MakeClip("Spawn", 0.5f, false, {{"", "localScale.z", AnimationCurve::Linear(0.f, 0.f, 0.5f, 1.f)}}));
    // The empty path means the node that carries the player, here the rig.
    auto* hide = Keep(MakeClip("SurvivorPlace_Disable", 0.2f, false, {{"", "active", OffAt(0.2f)}}));
    auto* player = rig->AddComponent<Animation>();
    player->SetDefaultClip(spawn);
    player->AddClip(hide);

    rig->SetActive(true);
    EXPECT_TRUE(player->IsPlaying("Spawn"));
    Step();
    EXPECT_FLOAT_EQ(rig->LocalScale().z, 0.f);
    player->Stop("SurvivorPlace_Disable");  // not the one playing: no effect
    EXPECT_TRUE(player->IsPlaying("Spawn"));

    player->Play("SurvivorPlace_Disable");
    // The player runs one clip at a time, so starting another replaces the current one.
    EXPECT_FALSE(player->IsPlaying("Spawn"));
    // 19/60 s is past the switch-off at 0.2 s.
    Step(20);
    EXPECT_FALSE(rig->ActiveSelf());
    EXPECT_FALSE(player->IsPlaying());

    rig->SetActive(true);
    // Activation starts the default clip again, although a different clip was played last.
    EXPECT_TRUE(player->IsPlaying("Spawn"));
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    // This clip was never added, so Play reports failure.
    EXPECT_FALSE(player->Play("Damagable_Revive"));
}

}  // namespace
}  // namespace holdout::testing
