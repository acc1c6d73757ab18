// The small effects: cash gains in quick succession summed into one label, a colour fade that
// ignores a second request while it runs, a glow of no duration resetting at once, and an arc
// that peaks at its drawn height and lands on its end node even after that node moved.
#include <string>
#include <vector>

#include "feedback/CollectedAnimHandler.h"
#include "feedback/CollectedAnimObject.h"
#include "feedback/GlowLine.h"
#include "feedback/MaterialPropertyLerper_Color.h"
#include "feedback/SplashManager.h"
#include "platform/math/MathUtil.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"
#include "support/GameWorld.h"

namespace holdout::testing {
namespace {

// Each test loads a small scene around one effect, drives the effect by calls and simulated time,
// and reads the result back from its public fields or from what it shows. Load must come first in
// a test, since it starts the game and Get and Find look nodes up in the running scene. The two
// helpers serve different needs: Load puts the managers and a camera beside the nodes under test,
// while Labels gathers what is showing at that moment. Random ranges are either pinned by equal
// bounds or read back from the effect, so results do not depend on chance.
class SmallEffectsTest : public GameWorld {
protected:
    // `nodes` is a comma-separated run of node objects without the enclosing brackets, because it
    // is pasted after the camera in an array that is already open. An empty string would leave a
    // trailing comma there.
    void Load(const std::string& nodes) {
        AddScene("Effects", R"({ "nodes": [ )" + ManagersJson() + R"(,
          { "name": "MainCamera", "tag": "MainCamera", "position": [0, 14, -10], "rotation": [54.5, 0, 0],
            "components": [ { "type": "Camera", "fieldOfView": 40 } ] }, )" +
                                nodes + " ] }");
        Start("Effects");
    }
    /// The labels showing now and their texts.
    std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (const auto& root : ActiveScene().Roots()) {
            std::vector<CollectedAnimObject*> found;
            // The false leaves out inactive nodes, so labels waiting in their pool are not counted
            // as showing.
            root->GetComponentsInChildren<CollectedAnimObject>(found, false);
            for (CollectedAnimObject* l : found) out.push_back(l->text->text);
        }
        return out;
    }
};

TEST_F(SmallEffectsTest, CashGainsInQuickSuccessionMakeOneLabelAndAFinishingGainSendsItAtOnce) {
    Load(R"({ "name": "Till", "position": [2, 0, 3], "components": [ { "type": "CollectedAnimHandler",
              "collectedAnimObjectTemplate": {"template": "feedback/CashLabel"},
              "spawnCashValueRange": [0.5, 0.5], "offsetRange": [0, 0.5] } ] })");
    auto* till = Get<CollectedAnimHandler>("Till");
    // The wait is pinned to 0.5 s and runs from the first gain. Gains come at 0, 0.1 and 0.2 s and
    // the loop ends at 0.3 s with no label yet; by 0.6 s the label must be there. Were the wait
    // restarted by each gain, it would last until 0.7 s and the check would fail.
    for (int i = 0; i < 3; ++i) {
        till->AddCashValue(5, false);
        RunFor(0.1f);
    }
    EXPECT_TRUE(Labels().empty()) << "still waiting for more";
    RunFor(0.3f);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"+ 15$"}));
    // Sum and counting flag must both be cleared once the label is sent, or the next gain would
    // add to the 15 already shown.
    EXPECT_EQ(till->currentCashValue, 0);
    EXPECT_FALSE(till->hasCountingStarted);

    // A gain that ends the collecting sends what is summed, itself included, at once.
    RunFor(1.f);
    EXPECT_TRUE(Labels().empty()) << "the label went back to its pool after its clip";
    till->AddCashValue(4, false);
    till->AddCashValue(6, true);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"+ 10$"}));
    RunFor(1.f);
    EXPECT_TRUE(Labels().empty()) << "and the cancelled wait sends no second one";
}

TEST_F(SmallEffectsTest, AFadeRequestedWhileOneRunsIsIgnored) {
    Load(R"({ "name": "Sign", "components": [
              { "type": "MeshRenderer", "mesh": {"shape": "box", "size": [1, 1, 1]} },
              { "type": "MaterialPropertyLerper_Color", "myRenderer": {"component": "Sign#MeshRenderer"},
                "lerpTime": 1, "start": "#000000ff", "end": "#ffffffff" } ] })");
    auto* fade = Get<MaterialPropertyLerper_Color>("Sign");
    auto* renderer = Get<MeshRenderer>("Sign");
    // The fallback of -1 lies outside the colours used here, so a property that was never set
    // cannot pass for the start colour.
    auto color = [&] { return renderer->PropertyBlock().GetColor("_Color", Color(-1.f)); };
    EXPECT_EQ(color(), Color(0, 0, 0, 1)) << "shown at the start colour once enabled";
    int ends = 0;
    fade->OnLerpEnds.Add([&] { ++ends; });
    fade->StartLerp();
    RunFor(0.5f);
    const Color half = color();
    EXPECT_NEAR(half.r, 0.5f, 0.05f);
    // Requested at half way. A restart would drop red back towards 0 and end 1 s from here, but
    // the checks below allow only about 0.7 s more, which is enough just for the first run.
    fade->StartLerp();
    Step();
    EXPECT_GT(color().r, half.r) << "the running fade carries on, not from the start again";
    RunFor(0.7f);
    EXPECT_EQ(color(), Color(1, 1, 1, 1));
    EXPECT_EQ(ends, 1);
    // The finished fade must let go of its tweener, not merely stop moving.
    EXPECT_EQ(fade->tweener, nullptr);
}

TEST_F(SmallEffectsTest, AGlowOfNoDurationResetsTheMaterialAtOnce) {
    Load(R"({ "name": "Crate", "position": [0, 0, 2], "components": [
              { "type": "MeshRenderer", "mesh": {"shape": "box", "size": [1, 1, 1]} },
              { "type": "GlowLine", "Duration": 0 } ] })");
    auto* glow = Get<GlowLine>("Crate");
    ASSERT_NE(glow->Glowmat, nullptr);
    EXPECT_EQ(Get<MeshRenderer>("Crate")->Materials().back().Get(), glow->Glowmat.get())
        << "drawn over the crate's own material";
    // Set to ones first, so that the zeros read after Glow() can only come from the reset. No
    // frame runs in between, hence the reset has to happen inside the call itself, without
    // starting a routine.
    glow->Glowmat->SetVector("_ScreenBound", glm::vec4(1.f));
    glow->Glow();
    EXPECT_EQ(glow->Glowmat->GetVector("_ScreenBound"), glm::vec4(0.f));
    EXPECT_EQ(glow->RunningRoutineCount(), 0u);
}

TEST_F(SmallEffectsTest, AnArcPeaksAtItsDrawnHeightAndLandsOnItsEndNodeEvenAfterItMoved) {
    Load(R"({ "name": "Arcs", "components": [ { "type": "SplashManager",
              "splashSolo": {"template": "feedback/ArcFlight"} } ] },
            { "name": "From", "position": [0, 0, 0] }, { "name": "To", "position": [10, 0, 0] })");
    auto* arcs = Get<SplashManager>("Arcs");
    Node* to = Find("To");
    SplashSolo* arc = arcs->CreatSplash(Find("From"), to);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetNode()->Name(), "choice_1");
    // The height is drawn within heightRange, so the test reads the drawn value back and measures
    // the flight against that.
    const float h = arc->point_mid.y;
    EXPECT_GE(h, arc->heightRange.x);
    EXPECT_LE(h, arc->heightRange.y);
    float peak = 0.f;
    Vec3 last{0.f};
    bool moved = false;
    // The arc switches its own node off on landing, which is what ends this loop. The end node
    // moves once, past half the flight time, and only along z, so the height of the path is
    // unaffected.
    while (arc->GetNode()->ActiveSelf()) {
        Step();
        if (!moved && Time::GameTime() - arc->time_start > arc->time_duration / 2.f) {
            to->SetPosition(Vec3(10, 0, 4));
            moved = true;
        }
        if (arc->GetNode()->ActiveSelf() || !moved) last = arc->GetNode()->Position();
        peak = std::max(peak, arc->GetNode()->Position().y);
    }
    // A quadratic arc rises to half its middle point's height.
    EXPECT_NEAR(peak, h / 2.f, 0.15f);
    // The hidden node keeps its landing position, so it can still be read here.
    EXPECT_LT(math::Distance(arc->GetNode()->Position(), to->Position()), 1e-4f)
        << "it lands on the moved end";
    ASSERT_EQ(arcs->splash_stack.size(), 1u);
    EXPECT_EQ(arcs->CreatSplash(Find("From"), to), arc) << "a landed arc is used again";
}

}  // namespace
}  // namespace holdout::testing
