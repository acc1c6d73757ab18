// The scripted backend through the real input poll: what a component reads frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

using namespace holdout;

namespace {

// What one frame's Update saw; down and up are one-frame edges, held is the state.
struct Sample {
    bool down, held, up;
    glm::vec2 position;
    bool spaceDown, space;
};

// Reads Input from inside Update, so the samples show what game components get, not what the
// backend holds.
class Recorder : public Component {
public:
    void Update() override {
        samples.push_back({Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(),
                           Input::PointerPosition(), Input::GetKeyDown(Key::Space),
                           Input::GetKey(Key::Space)});
    }
    std::vector<Sample> samples;
};

class ScriptedInputTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the engine already has an active scene
    // to hold the node. The scene keeps the recorder; the fixture only points to it.
    ScriptedInputTest() {
        recorder = engine.Scenes().ActiveScene().CreateNode("probe")->AddComponent<Recorder>();
    }
    // Samples accumulate over calls, and sample i belongs to frame i counted from the start of the
    // test. The returned reference is the live list, so another Run extends it too.
    const std::vector<Sample>& Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.f / 60.f);
        return recorder->samples;
    }
    Engine engine;
    ScriptedInputBackend backend;
    // Must stay below `backend`, which its initializer uses; members are built in declaration
    // order and destroyed in reverse.
    InputSystem input{backend};
    Recorder* recorder = nullptr;
};

}  // namespace

TEST_F(ScriptedInputTest, DragGoesDownOnItsFirstFrameMovesWhileHeldAndGoesUpAtItsEnd) {
    backend.Drag({100, 200}, {400, 200}, 0.5f);
    const auto& s = Run(40);
    // 0.5 s at 60 frames a second: down in frame 0, held through frame 29, up in frame 30.
    ASSERT_EQ(s.size(), 40u);
    EXPECT_TRUE(s[0].down && s[0].held && !s[0].up);
    EXPECT_EQ(s[0].position, glm::vec2(100, 200));
    for (int i = 1; i < 30; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(s[i].down);
        EXPECT_TRUE(s[i].held);
        EXPECT_FALSE(s[i].up);
        EXPECT_GT(s[i].position.x, s[i - 1].position.x);
        // The drag covers 300 pixels in 30 frames, 10 a frame, so frame 15 should read 250. The
        // tolerance of 0.5 is far below one frame's step and would expose an offset of a single
        // frame.
        EXPECT_NEAR(s[i].position.x, 100 + 300 * (i / 30.f), 0.5f);
    }
    EXPECT_TRUE(s[30].up && !s[30].held && !s[30].down);
    EXPECT_EQ(s[30].position, glm::vec2(400, 200));
    for (int i = 31; i < 40; ++i) EXPECT_FALSE(s[i].down || s[i].held || s[i].up);
    EXPECT_TRUE(backend.IsIdle());
}

// Three gestures are queued before any frame runs and follow each other without an idle frame: the
// tap takes frames 0 and 1, the path 2 to 4, the hold 5 and 6, and frame 7 is empty.
TEST_F(ScriptedInputTest, GesturesPlayOneAfterAnother) {
    backend.Tap({10, 10});
    // 1/30 s is two frames. Both legs are 100 long, so after one frame the pointer has covered
    // half the path and stands on the corner (100, 0).
    backend.DragPath({{0, 0}, {100, 0}, {100, 100}}, 1.f / 30.f);
    backend.Hold({50, 50}, 0.f);
    const auto& s = Run(8);
    std::vector<std::vector<bool>> edges;
    for (const auto& x : s) edges.push_back({x.down, x.held, x.up});
    std::vector<std::vector<bool>> expected = {{true, true, false},   // tap
                                               {false, false, true},  //
                                               {true, true, false},   // path starts at its first point
                                               {false, true, false},  // halfway along the path: the corner
                                               {false, false, true},  // ends on the last point
                                               {true, true, false},  // a zero-second hold still lasts a frame
                                               {false, false, true},  //
                                               {false, false, false}};
    EXPECT_EQ(edges, expected);
    EXPECT_EQ(s[2].position, glm::vec2(0, 0));
    EXPECT_NEAR(s[3].position.x, 100, 1e-3);
    EXPECT_NEAR(s[3].position.y, 0, 1e-3);
    EXPECT_EQ(s[4].position, glm::vec2(100, 100));
}

TEST_F(ScriptedInputTest, KeyPressIsDownForExactlyOneFrame) {
    backend.PressKey(Key::Space);
    const auto& s = Run(3);
    EXPECT_TRUE(s[0].spaceDown && s[0].space);
    EXPECT_FALSE(s[1].spaceDown || s[1].space);
    EXPECT_FALSE(s[2].spaceDown || s[2].space);
}

TEST_F(ScriptedInputTest, ScreenSizeIsTheReferenceUntilTheBackendReportsOne) {
    EXPECT_EQ(Input::ScreenWidth(), 1080);
    EXPECT_EQ(Input::ScreenHeight(), 1920);
    backend.SetScreenSize(720, 1280);
    // The new size waits in the backend until a frame polls it; up to then Input keeps the old
    // one.
    EXPECT_EQ(Input::ScreenWidth(), 1080);
    Run(1);
    EXPECT_EQ(Input::ScreenWidth(), 720);
    EXPECT_EQ(Input::ScreenHeight(), 1280);
    // Input's screen size is static and outlives the fixture, so it is put back for the tests that
    // expect 1080 by 1920.
    Input::SetScreenSize(1080, 1920);
}
