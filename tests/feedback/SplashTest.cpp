// Flights: the progress handed out frame by frame, index reuse first-released-first, stopping
// without end callbacks, carriers that live until their last splash, and flights to a node, a
// point and the screen that arrive with position, rotation and scale at once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "feedback/Splash2DLerpers.h"
#include "feedback/Splash3DLerpers.h"
#include "feedback/SplashData.h"
#include "feedback/SplashObject2D.h"
#include "feedback/SplashObject3D.h"
#include "feedback/SplashWorld.h"
#include "platform/math/MathUtil.h"

namespace holdout::testing {
namespace {

/// Records every progress value and its end.
struct Recorder : SplashLerper {
    // The recorder moves no node, so tests using it see only what the handler does: which progress
    // values it hands out, and when it reports start and end.
    explicit Recorder(float duration) : duration(duration) {}
    float SplashDuration() const override { return duration; }
    void OnSplashLoop(float t) override { ts.push_back(t); }
    void OnSplashStart() override { ++starts; }
    void OnSplashEnd() override { ++ends; }
    float duration;
    std::vector<float> ts;
    int starts = 0;
    int ends = 0;
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    EXPECT_LT(math::QuatAngle(a, b), 0.05f);
}

class SplashTest : public SplashWorld {
protected:
    SplashObject2D* Object2D() { return Handler()->Get2DSplshObject(nullptr, nullptr); }
    // The graphic is set on the shared Plain settings before the carrier is requested. Passing
    // null writes null there as well, so a graphic given to an earlier carrier does not carry over
    // to the next.
    SplashObject3D* Carrier(Node* graphic = nullptr) {
        auto* data = Find("Settings/Plain")->GetComponent<SplashData3D>();
        data->SetGraphic(graphic);
        return Handler()->Get3DSplashObject(data, nullptr);
    }
    // The text begins with a comma because it continues a node list. Every duration range has
    // equal bounds, so 0.5 s is the only possible draw. FadeOut offsets each axis by 1 at the
    // start; Arc overshoots to 1.5 at half time and adds a side curve with multiplier 2 on Y,
    // which is zero at both ends.
    static std::string Settings() {
        return R"(,
        { "name": "Settings", "children": [
            { "name": "Plain", "components": [{ "type": "SplashData3D", "durationRange": [0.5, 0.5] }] },
            { "name": "FadeOut", "components": [{ "type": "SplashData3D", "durationRange": [0.5, 0.5],
                "startOffset": { "XAxis": {"offsetRange": [1, 1], "offsetMultiplier": [1, 1]},
                                 "YAxis": {"offsetRange": [1, 1], "offsetMultiplier": [1, 1]},
                                 "ZAxis": {"offsetRange": [1, 1], "offsetMultiplier": [1, 1]} } }] },
            { "name": "Arc", "components": [{ "type": "SplashData3D", "durationRange": [0.5, 0.5],
                "lerpCurves": [[[0, 0, 0, 0], [0.5, 1.5, 0, 0], [1, 1, 0, 0]]],
                "lerpOffset": { "YAxis": { "offsetMultiplier": [2, 2],
                                           "offsetCurve": [[[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]] } } }] },
            { "name": "Screen", "components": [{ "type": "SplashData2D", "durationRange": [0.5, 0.5],
                "startPosConverterCamera": {"component": "MainCamera#Camera"},
                "endPosConverterCamera": {"component": "MainCamera#Camera"} }] } ] },
        { "name": "From", "position": [1, 0, 2], "rotation": [0, 30, 0], "scale": [1, 1, 1] },
        { "name": "To", "position": [6, 1, 4], "rotation": [10, 120, 0], "scale": [0.2, 0.3, 0.4] })";
    }
    void SetUp() override {
        SplashWorld::SetUp();
        Load(Settings());
    }
};

// `expected` holds the value given at the start and then one per frame, so its size also tells how
// many frames to step: five values mean four frames, one value means none.
struct ProgressCase {
    float duration;
    float frame;
    std::vector<float> expected;
};

TEST_F(SplashTest, ProgressStartsAtZeroInTheStartingFrameEndsAtOneAndCompletesAFrameLater) {
    // A frame longer than the whole flight jumps straight from 0 to 1.
    // A flight of no length lands at once instead of never (0 / 0).
    const ProgressCase cases[] = {
        {0.5f, 0.125f, {0.f, 0.25f, 0.5f, 0.75f, 1.f}}, {0.1f, 0.125f, {0.f, 1.f}}, {0.f, 0.125f, {1.f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        // One frame of the case's length runs first, so the flight starts in a frame as long as
        // those that follow.
        Step(1, c.frame);
        auto rec = std::make_shared<Recorder>(c.duration);
        int ended = 0;
        rec->SplashEndEvent().Add([&](ISplashLerper*, ISplashObject*) { ++ended; });
        Handler()->StartSplash(rec, Object2D());
        // The first value arrives inside StartSplash, before another frame runs. For 0.1 s flights
        // with 0.125 s frames the next ratio would be 1.25, which has to be held at 1.
        EXPECT_EQ(rec->ts, std::vector<float>{c.expected.front()});
        EXPECT_EQ(rec->starts, 1);
        Step(static_cast<int>(c.expected.size()) - 1, c.frame);
        EXPECT_EQ(rec->ts, c.expected);
        // Progress 1 and the end are separate frames: the object spends one whole frame at its
        // final value before the end is reported. The event and the OnSplashEnd hook then both
        // fire once, and no further progress value is sent.
        EXPECT_EQ(ended, 0);
        Step(1, c.frame);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(rec->ends, 1);
        EXPECT_EQ(rec->ts.size(), c.expected.size());
    }
}

// Three splashes on one object take indexes 0, 1 and 2. Stopping 1 and then 0 queues them in that
// order, not by number, and the third splash adds 2 when it ends. Four new splashes therefore get
// 1, 0, 2 and, with the queue empty, a fresh 3.
TEST_F(SplashTest, StoppedIndexesAreReusedFirstReleasedFirstWithoutEndCallbacks) {
    SplashObject2D* obj = Object2D();
    SplashObject2D* other = Object2D();
    std::vector<std::shared_ptr<Recorder>> recs;
    for (int i = 0; i < 3; ++i) recs.push_back(std::make_shared<Recorder>(1.f));
    EXPECT_EQ(Handler()->StartSplash({recs[0], recs[1], recs[2]}, obj), (std::vector<int>{0, 1, 2}));

    obj->StopSplash(1);
    Handler()->StopSplash(0, other);  // `other` does not hold 0: nothing happens
    EXPECT_EQ(Handler()->splashPool.count(0), 1u);
    Handler()->StopSplash(0, obj);
    EXPECT_EQ(
        std::vector<int>(Handler()->removedSplashIndexes.begin(), Handler()->removedSplashIndexes.end()),
        (std::vector<int>{1, 0}));
    Step(12);
    EXPECT_EQ(recs[0]->ends + recs[1]->ends, 0);
    // The single value is the 0 from the start, since the splash was stopped before a frame ran.
    EXPECT_EQ(recs[0]->ts.size(), 1u);
    EXPECT_EQ(recs[2]->ends, 1);

    // Index 2 ended last, so it queues behind the stopped ones; then the counter goes on.
    std::vector<int> next;
    for (int i = 0; i < 4; ++i)
        next.push_back(Handler()->StartSplash(std::make_shared<Recorder>(1.f), other));
    EXPECT_EQ(next, (std::vector<int>{1, 0, 2, 3}));
}

TEST_F(SplashTest, DisablingAnObjectStopsItsSplashesSilentlyAndFreesTheirIndexes) {
    SplashObject2D* obj = Object2D();
    auto a = std::make_shared<Recorder>(0.5f), b = std::make_shared<Recorder>(0.5f);
    Handler()->StartSplash({a, b}, obj);
    Step();
    obj->GetNode()->SetActive(false);
    Step(8);
    // Two values: 0 at the start and 0.25 after one frame of 0.125 s. The eight frames after
    // disabling would have covered the rest of the 0.5 s flight, yet add nothing.
    EXPECT_EQ(a->ts.size(), 2u);
    EXPECT_EQ(a->ends + b->ends, 0);
    EXPECT_TRUE(Handler()->splashPool.empty());
    EXPECT_EQ(Handler()->StartSplash(std::make_shared<Recorder>(0.5f), Object2D()), 0);
}

TEST_F(SplashTest, AnEndHandlerStartingANewSplashKeepsTheObjectAndReceivesTheFreedIndex) {
    SplashObject2D* obj = Object2D();
    auto first = std::make_shared<Recorder>(0.25f);
    auto second = std::make_shared<Recorder>(0.25f);
    int secondIndex = -1;
    // The index has to be released before the event is raised, or the new splash would get 1
    // instead of 0. The object must also not end up hidden because its first splash is over, since
    // the handler has just given it another.
    first->SplashEndEvent().Add(
        [&](ISplashLerper*, ISplashObject* o) { secondIndex = Handler()->StartSplash(second, o); });
    EXPECT_EQ(Handler()->StartSplash(first, obj), 0);
    // A 0.25 s flight takes two frames of 0.125 s to reach 1 and a third to end, so the end
    // handler runs in the last of these steps.
    Step(3);
    EXPECT_EQ(secondIndex, 0);
    EXPECT_TRUE(obj->GetNode()->ActiveSelf());
    EXPECT_EQ(obj->SplashIndexes(), std::vector<int>{0});
    Step(3);
    EXPECT_EQ(second->ends, 1);
    EXPECT_FALSE(obj->GetNode()->ActiveSelf());
}

TEST_F(SplashTest, ACarrierLivesUntilItsLongestSplashEndsAndTakesItsGraphicAlong) {
    Node* graphic = ActiveScene().CreateNode("Graphic");
    SplashObject3D* carrier = Carrier(graphic);
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->GetNode()->Parent(), nullptr);
    EXPECT_EQ(graphic->Parent(), carrier->GetNode());
    Node* node = carrier->GetNode();
    auto* plain = Find("Settings/Plain")->GetComponent<SplashData3D>();
    // The durations are passed explicitly, and these override nothing in the test's expectations
    // from Plain's 0.5 s: the move ends in frame 3 and the scale in frame 7. After four frames
    // only the scale is still running, and it alone keeps the carrier alive.
    auto shortMove =
        std::make_shared<SplashPosition_Vector3>(glm::vec3(0.f), glm::vec3(2, 0, 0), 0.25f, node, plain);
    auto longScale =
        std::make_shared<SplashScale_Vector3>(glm::vec3(1.f), glm::vec3(3.f), 0.75f, node, plain);
    Handler()->StartSplash({shortMove, longScale}, carrier);
    Step(4);
    EXPECT_TRUE(node->ActiveSelf());
    ExpectNear(node->Position(), {2, 0, 0});
    Step(3);
    EXPECT_FALSE(node->ActiveSelf());
    // The transform keeps its final value after the carrier is hidden. The graphic is hidden along
    // with it, and the carrier drops its reference so that it returns to the pool empty.
    ExpectNear(node->LocalScale(), glm::vec3(3.f));
    EXPECT_FALSE(graphic->ActiveInHierarchy());
    EXPECT_EQ(carrier->Graphic(), nullptr);
    EXPECT_TRUE(carrier->IsInPool());
}

TEST_F(SplashTest, AFlightToAMovingNodeArrivesWithItsPositionRotationAndScaleAtOnce) {
    Node* from = Root("From");
    Node* to = Root("To");
    SplashObject3D* carrier = Carrier();
    Node* node = carrier->GetNode();
    auto* arc = Find("Settings/Arc")->GetComponent<SplashData3D>();
    auto* plain = Find("Settings/Plain")->GetComponent<SplashData3D>();
    Handler()->StartSplash({std::make_shared<SplashPosition_Transform>(from, to, 0.5f, node, arc),
                            std::make_shared<SplashRotation_Transform>(from, to, 0.5f, node, plain),
                            std::make_shared<SplashScale_Transform>(from, to, 0.5f, node, plain)},
                           carrier);
    ExpectNear(node->Position(), from->Position());
    ExpectSameRotation(node->Rotation(), from->Rotation());
    for (int i = 0; i < 4; ++i) {
        // The target moves before each step, so the last progress value sees its final place: (6,
        // 1, 4) plus four moves gives (8, 1, 3). Moving it after the step would leave the carrier
        // one move behind.
        to->Translate({0.5f, 0, -0.25f});  // the target walks away during the flight
        Step();
    }
    ExpectNear(node->Position(), to->Position());
    ExpectSameRotation(node->Rotation(), to->Rotation());
    ExpectNear(node->LocalScale(), to->LocalScale());
    // All three parts have arrived while the carrier is still active; it is hidden only in the
    // completing frame that follows.
    EXPECT_TRUE(node->ActiveSelf());
    Step();
    EXPECT_FALSE(node->ActiveSelf());
}

TEST_F(SplashTest, AFlightToAPointShapesItsWayButBeginsAndEndsExactly) {
    SplashObject3D* carrier = Carrier();
    Node* node = carrier->GetNode();
    auto* arc = Find("Settings/Arc")->GetComponent<SplashData3D>();
    const glm::quat endRotation = math::Euler(0, 90, 0);
    auto pos = std::make_shared<SplashPosition_Vector3>(glm::vec3(0.f), glm::vec3(4, 0, 0), 0.5f, node, arc);
    auto rot = std::make_shared<SplashRotation_Quaternioin>(
        glm::quat(1, 0, 0, 0), endRotation, 0.5f, node, Find("Settings/Plain")->GetComponent<SplashData3D>());
    Handler()->StartSplash({pos, rot}, carrier);
    ExpectNear(node->Position(), {0, 0, 0});
    // Two frames of 0.125 s are half of the 0.5 s flight. There the blend of 1.5 is held at 1,
    // giving x = 4, and the side curve's 1 times its multiplier 2 gives y = 2. At the end that
    // curve is back at 0, so the landing is exact.
    Step(2);
    // Halfway the curve overshoots to 1.5 but the main blend is clamped; the arc is not.
    ExpectNear(node->Position(), {4, 2, 0});
    Step(2);
    ExpectNear(node->Position(), {4, 0, 0});
    ExpectSameRotation(node->Rotation(), endRotation);
}

TEST_F(SplashTest, ASettingsOnlyScaleFromZeroToZeroShrinksLinearlyFromOne) {
    SplashObject3D* carrier = Carrier();
    Node* node = carrier->GetNode();
    auto* fade = Find("Settings/FadeOut")->GetComponent<SplashData3D>();
    Handler()->StartSplash(
        std::make_shared<SplashScale_Vector3>(glm::vec3(0.f), glm::vec3(0.f), 0.5f, node, fade), carrier);
    // Both ends are zero, so all of the visible scale comes from the start offset of 1, which
    // fades as 1 - t. The check comes before the step, so the first pass reads the value set at
    // the start and the fifth reads progress 1.
    for (float expected : {1.f, 0.75f, 0.5f, 0.25f, 0.f}) {
        ExpectNear(node->LocalScale(), glm::vec3(expected));
        Step();
    }
}

TEST_F(SplashTest, AScreenFlightLandsOnTheProjectionOfItsEndAndACoinBendsThroughTheMiddle) {
    auto* screen = Find("Settings/Screen")->GetComponent<SplashData2D>();
    Camera* camera = Root("MainCamera")->GetComponent<Camera>();
    const glm::vec3 canvas(1080, 1920, 0);
    const glm::vec3 start(-3, 0, 2), end(4, 0, 9);
    // These are the start and end points on the canvas, found through the same camera that the
    // Screen settings name for both ends.
    const glm::vec2 a = SplashCanvasPoint(camera, start, canvas), b = SplashCanvasPoint(camera, end, canvas);
    // The two points must lie well apart on the canvas, or a flight that never moved could pass
    // the landing checks.
    ASSERT_GT(glm::length(b - a), 100.f);

    SplashObject2D* plain = Handler()->Get2DSplshObject(screen, nullptr);
    EXPECT_EQ(plain->GetNode()->Parent(), Handler()->GetNode());
    Handler()->StartSplash(
        std::make_shared<SplashPosition2D_Vector3>(start, end, plain->MyRectransform(), 0.5f, screen), plain);
    SplashObject2D* coin = Handler()->Get2DSplshObject(screen, nullptr);
    Node* player = ActiveScene().CreateNode("PlayerAt");
    player->SetPosition({6, 0, 0});
    auto path =
        std::make_shared<TaskRewardSplashPos>(start, end, coin->MyRectransform(), 0.5f, screen, player);
    Handler()->StartSplash(path, coin);
    EXPECT_NEAR(glm::distance(plain->MyRectransform()->AnchoredPosition(), a), 0.f, 0.01f);
    EXPECT_NEAR(glm::distance(coin->MyRectransform()->AnchoredPosition(), a), 0.f, 0.01f);
    // Two frames of 0.125 s bring both flights to t = 0.5. The middle point is read back from the
    // path, so the test fixes how the coin bends through it but not where it lies.
    Step(2);
    // A quadratic path through M: a quarter A, half M, a quarter B at t = 0.5 on a straight curve.
    const glm::vec2 m = path->middlePoint;
    EXPECT_NEAR(glm::distance(coin->MyRectransform()->AnchoredPosition(), 0.25f * a + 0.5f * m + 0.25f * b),
                0.f, 0.01f);
    Step(2);
    EXPECT_NEAR(glm::distance(plain->MyRectransform()->AnchoredPosition(), b), 0.f, 0.01f);
    EXPECT_NEAR(glm::distance(coin->MyRectransform()->AnchoredPosition(), b), 0.f, 0.01f);
}

}  // namespace
}  // namespace holdout::testing
