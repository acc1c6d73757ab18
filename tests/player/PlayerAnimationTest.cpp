// The player's animator controller and clips (assets/data/anim/) on the player of the test world:
// the states and parameters the player's code names, the walk's footsteps and the swing's start
// and impact events through AnimationEventHandler, and poses that read right at those moments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/AnimationEventHandler.h"
#include "core/PlayerDamageEvent.h"
#include "core/PlayerFootStepEvent.h"
#include "core/PlayerStartDamageEvent.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "player/PlayerWorld.h"

using namespace holdout;

namespace {

struct Heard {
    std::string event;
    float phase;  // the normalised time of the layer's state when it was heard
};

class PlayerClips : public holdout::testing::PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        if (HasFatalFailure()) return;
        controller = Assets().Get<AnimatorController>("anim/controllers/Player");
        ASSERT_NE(controller, nullptr);
        animator = Player()->MyAnimator();
        ASSERT_NE(animator, nullptr);
        ASSERT_EQ(animator->Controller(), controller);
        rig = animator->GetNode();
        // One handler per event on the animated node, each raising only its own event.
        Handled(Assets().Get<PlayerFootStepEvent>("events/PlayerFootStepEvent"));
        Handled(Assets().Get<PlayerStartDamageEvent>("events/PlayerStartDamageEvent"));
        Handled(Assets().Get<PlayerDamageEvent>("events/PlayerDamageEvent"));
        PlayerFootStepEvent::Register(Delegate<void()>([this] { Hear("footstep", 0); }));
        PlayerStartDamageEvent::Register(Delegate<void()>([this] { Hear("start", listenLayer); }));
        PlayerDamageEvent::Register(Delegate<void()>([this] { Hear("impact", listenLayer); }));
    }
    void Handled(GameEvent<>* event) {
        ASSERT_NE(event, nullptr);
        std::vector<AnimationEventHandler*> handlers;
        rig->GetComponents(handlers);
        int n = 0;
        for (AnimationEventHandler* h : handlers) n += h->gameEvent == event ? 1 : 0;
        EXPECT_EQ(n, 1) << event->AssetKey();
    }
    void Hear(const char* event, int layer) {
        heard.push_back({event, animator->GetCurrentStateNormalizedTime(layer)});
        if (std::string(event) == "footstep") leftFootForward.push_back(Forward("LegL") > Forward("LegR"));
        if (std::string(event) == "impact")
            handAtImpact.push_back(Player()->GetNode()->InverseTransformPoint(Hand()));
    }
    /// How far forward a limb hangs: the +z part of its downward direction in the rig.
    float Forward(const char* limb) const {
        return (rig->Find(limb)->LocalRotation() * Vec3(0.f, -1.f, 0.f)).z;
    }
    Vec3 Hand() const { return rig->Find("ArmR/HandR")->Position(); }
    std::vector<std::string> Names(const char* only = nullptr) const {
        std::vector<std::string> out;
        for (const Heard& h : heard)
            if (!only || h.event == only) out.push_back(h.event);
        return out;
    }

    AnimatorController* controller = nullptr;
    Animator* animator = nullptr;
    Node* rig = nullptr;
    int listenLayer = 0;
    std::vector<Heard> heard;
    std::vector<bool> leftFootForward;
    std::vector<Vec3> handAtImpact;
};

/// Passes over `at` (+ whole loops) between phase `from` (included when `fromIncluded`) and `to`.
int Passes(double from, double to, double at, bool fromIncluded) {
    int n = 0;
    for (double k = std::floor(from) - 1; k + at <= to; ++k)
        if (k + at > from || (fromIncluded && k + at == from)) ++n;
    return n;
}

}  // namespace

TEST_F(PlayerClips, TheControllerHasWhatThePlayerCodeNamesAndEveryCurveFindsItsNode) {
    for (const char* state : {"Happy Idle", "Move", "CH@Cut"})
        EXPECT_GE(controller->layers[0].FindState(state), 0);
    ASSERT_EQ(controller->layers.size(), 2u);
    for (const char* state : {"Empty", "CH@Cut"}) EXPECT_GE(controller->layers[1].FindState(state), 0);
    for (const char* p : {"MoveParam", "SteadyDamageSpeed", "MovingDamageSpeed", "SteadyAttackSpeed",
                          "MovingAttackSpeed", "GetUpSpeed"})
        EXPECT_TRUE(animator->HasParameter(p)) << p;
    EXPECT_TRUE(animator->IsInState(0, "Happy Idle"));
    EXPECT_TRUE(animator->IsInState(1, "Empty"));
    EXPECT_EQ(animator->GetLayerWeight(1), 0.f);
    for (const AnimationClip* clip : controller->Clips())
        for (const ClipCurve& c : clip->Curves())
            EXPECT_NE(rig->Find(c.path), nullptr) << clip->Name() << ": " << c.path;
    for (const std::string& path : controller->layers[1].mask) EXPECT_NE(rig->Find(path), nullptr) << path;
}

TEST_F(PlayerClips, WalkingRaisesAFootstepAsEachFootLandsTwicePerStride) {
    Place({0, 0, -8});
    Touch({0, 300});
    RunFor(2.f);
    ASSERT_TRUE(animator->IsInState(0, "Move"));
    const float phase = animator->GetCurrentStateNormalizedTime(0);
    ASSERT_GT(phase, 3.f);
    const int expected = Passes(0, phase, 0.25, false) + Passes(0, phase, 0.75, false);
    EXPECT_EQ(static_cast<int>(Names("footstep").size()), expected);
    EXPECT_EQ(Names("footstep").size(), heard.size());  // nothing else was raised
    // The left foot lands first, then the feet take turns.
    for (size_t i = 0; i < leftFootForward.size(); ++i) EXPECT_EQ(leftFootForward[i], i % 2 == 0) << i;
    Release();
}

struct SwingCase {
    const char* name;
    bool walking;
    float offset;
};

class PlayerSwing : public PlayerClips, public ::testing::WithParamInterface<SwingCase> {};

// The swing as the harvesting state plays it: standing on layer 0 from its start, or walking on
// the upper layer from the first swing's phase while the legs play "Move".
TEST_P(PlayerSwing, StartsWithItsStartEventAndHitsOncePerSwingWithTheToolHandInFront) {
    const SwingCase& c = GetParam();
    const int layer = c.walking ? 1 : 0;
    listenLayer = layer;
    if (c.walking) {
        animator->SetLayerWeight(1, 1.f);
        animator->CrossFade("Move", 0.f, 0);
    }
    animator->CrossFade("CH@Cut", 0.f, layer, c.offset);
    float legSwing = 0.f;
    for (int i = 0; i < 150; ++i) {
        Step();
        legSwing = std::max(legSwing, std::abs(Forward("LegL")));
    }
    const float phase = animator->GetCurrentStateNormalizedTime(layer);

    // Start at each swing's beginning, impact 0.55 into it, in time order.
    std::vector<std::string> expected;
    for (double k = std::floor(c.offset); k <= phase; ++k) {
        if (k >= c.offset) expected.push_back("start");
        if (k + 0.55 > c.offset && k + 0.55 <= phase) expected.push_back("impact");
    }
    std::vector<std::string> swing;
    for (const Heard& h : heard)
        if (h.event != "footstep") {
            swing.push_back(h.event);
            const double inSwing = h.phase - std::floor(h.phase + 1e-6);
            EXPECT_NEAR(inSwing, h.event == "start" ? 0.0 : 0.55, 0.03) << h.event;
        }
    EXPECT_EQ(swing, expected);
    ASSERT_FALSE(handAtImpact.empty());
    for (const Vec3& hand : handAtImpact) {
        EXPECT_GT(hand.z, 0.45f);  // in front of the chest
        EXPECT_GT(hand.y, 1.0f);
        EXPECT_LT(hand.y, 1.5f);
    }
    // Walking the legs keep striding under the swing; standing they stay at rest.
    if (c.walking) {
        EXPECT_GT(legSwing, 0.4f);
        EXPECT_FALSE(Names("footstep").empty());
    } else {
        EXPECT_LT(legSwing, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, PlayerSwing,
                         ::testing::Values(SwingCase{"Standing", false, 0.f},
                                           SwingCase{"Walking", true, 0.37f}),
                         [](const ::testing::TestParamInfo<SwingCase>& info) {
                             return std::string(info.param.name);
                         });
