// The joystick on the real input path: a scripted pointer, polled by the engine each frame.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/InputManager.h"

using namespace holdout;

namespace {

struct Drag {
    Vec3 direction;
    float magnitude;
};

struct JoystickCase {
    const char* name;
    float dragMin;
    bool freeMove;
    bool distanceSensitive;
    /// Pressed at the first point, then moved to one point per frame, then released.
    std::vector<Vec2> path;
    std::vector<Drag> drags;
    /// Where the centre is once the last point has been reached.
    std::optional<Vec2> centre;
};
void PrintTo(const JoystickCase& c, std::ostream* os) {
    *os << c.name;
}

// A 1000 x 2000 screen: the largest radius is 100 px and the smallest 20 px (or 0).
const JoystickCase kCases[] = {
    {"ShorterThanTheMinimumNeverDrags", 0.02f, false, true, {{500, 500}, {510, 500}, {515, 510}}, {}, {}},
    {"BackAtTheCentreKeepsTheLastDirection",
     0.02f,
     false,
     true,
     {{500, 500}, {550, 500}, {500, 500}, {500, 500}, {560, 580}},
     {{{1, 0, 0}, 0.5f}, {{1, 0, 0}, 0.f}, {{1, 0, 0}, 0.f}, {{0.6f, 0, 0.8f}, 1.f}},
     Vec2(500, 500)},
    {"BeyondTheLargestRadiusReportsOne",
     0.02f,
     false,
     true,
     {{500, 500}, {500, 900}},
     {{{0, 0, 1}, 1.f}},
     {}},
    {"DistanceInsensitiveAlwaysReportsOne",
     0.02f,
     false,
     false,
     {{500, 500}, {530, 500}, {500, 470}},
     {{{1, 0, 0}, 1.f}, {{0, 0, -1}, 1.f}},
     {}},
    // Free move pulls the centre toward the point 100 px behind the finger by 6/s x 1/60 s = 0.1.
    {"FreeMovePullsTheCentreAfterTheFinger",
     0.02f,
     true,
     true,
     {{500, 500}, {900, 500}, {900, 500}},
     {{{1, 0, 0}, 1.f}, {{1, 0, 0}, 1.f}},
     Vec2(557, 500)},
    // With no minimum the press frame already drags, with the previous (here: no) direction.
    {"WithoutAMinimumThePressFrameDrags",
     0.f,
     false,
     true,
     {{500, 500}, {500, 540}},
     {{{0, 0, 0}, 0.f}, {{0, 0, 1}, 0.4f}},
     {}},
};

class Joystick : public ::testing::TestWithParam<JoystickCase> {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(1000, 2000);
        system = std::make_unique<InputSystem>(backend, engine);
    }
    void TearDown() override {
        system.reset();
        Input::Reset();
    }
    InputManager* Make(const JoystickCase& c) {
        Node* node = engine.Scenes().ActiveScene().CreateNode("Joystick");
        node->SetActive(false);
        auto* joystick = node->AddComponent<InputManager>();
        joystick->_dragMin = c.dragMin;
        joystick->_dragMax = 0.1f;
        joystick->_freeMove = c.freeMove;
        joystick->_distanceSensitive = c.distanceSensitive;
        joystick->_handleFollowSpeed = 6.f;
        node->SetActive(true);
        return joystick;
    }
    void Frame() { engine.Frame(1.f / 60.f); }

    Engine engine;
    ScriptedInputBackend backend;
    std::unique_ptr<InputSystem> system;
};

}  // namespace

TEST_P(Joystick, ReportsTheDragsOfAGesture) {
    const JoystickCase& c = GetParam();
    InputManager* joystick = Make(c);
    std::vector<bool> touches;
    std::vector<Drag> drags;
    joystick->OnTouchEvent.Add([&](bool t) { touches.push_back(t); });
    joystick->OnDragEvent.Add([&](Vec3 d, float m) { drags.push_back({d, m}); });

    backend.Press(c.path.front());
    for (size_t i = 1; i < c.path.size(); ++i) backend.MoveTo(c.path[i]);
    for (size_t i = 0; i < c.path.size(); ++i) Frame();
    if (c.centre) {
        EXPECT_NEAR(joystick->CenterPos().x, c.centre->x, 1e-3f);
        EXPECT_NEAR(joystick->CenterPos().y, c.centre->y, 1e-3f);
    }
    EXPECT_EQ(joystick->IsDragging(), !c.drags.empty());
    backend.Release();
    Frame();
    Frame();

    EXPECT_EQ(touches, (std::vector<bool>{true, false}));
    EXPECT_FALSE(joystick->IsDragging());
    ASSERT_EQ(drags.size(), c.drags.size());
    for (size_t i = 0; i < drags.size(); ++i) {
        EXPECT_NEAR(drags[i].direction.x, c.drags[i].direction.x, 1e-5f) << "drag " << i;
        EXPECT_EQ(drags[i].direction.y, 0.f) << "drag " << i;
        EXPECT_NEAR(drags[i].direction.z, c.drags[i].direction.z, 1e-5f) << "drag " << i;
        EXPECT_NEAR(drags[i].magnitude, c.drags[i].magnitude, 1e-5f) << "drag " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Joystick, ::testing::ValuesIn(kCases));

TEST_F(Joystick, ATouchThatStartsOverTheUserInterfaceIsIgnoredUntilReleased) {
    InputManager* joystick = Make(kCases[1]);
    int touches = 0, drags = 0;
    joystick->OnTouchEvent.Add([&](bool) { ++touches; });
    joystick->OnDragEvent.Add([&](Vec3, float) { ++drags; });

    Input::SetPointerOverUIHook([](int pointerId) { return pointerId == 0; });
    backend.Press({500, 500});
    backend.MoveTo({600, 500});
    Frame();
    // The finger leaves the button, but the touch began on it.
    Input::SetPointerOverUIHook({});
    Frame();
    backend.MoveTo({700, 500});
    Frame();
    backend.Release();
    Frame();
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(drags, 0);

    backend.Press({500, 500});
    backend.MoveTo({600, 500});
    Frame();
    Frame();
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(drags, 1);
}
