// Clicks: a press that starts on a button and ends on it clicks; anything else does not. A press
// on the UI never reaches the game's "pointer went down outside the UI" test.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace holdout;
using namespace holdout::testing;

namespace {

// What the joystick does with a press: take it only when it does not start over the UI.
class TouchCounter : public Component {
public:
    void Update() override {
        if (Input::GetPointerDown() && !Input::IsPointerOverUI() && !Input::IsPointerOverUI(0)) ++touches;
    }
    int touches = 0;
};

struct ClickCase {
    const char* name;
    std::vector<glm::vec2> path;  // press at the first point, release at the last
    bool interactable;
    int clicks;
};

class ButtonTest : public UITest, public ::testing::WithParamInterface<ClickCase> {
protected:
    ButtonTest() {
        canvas = ScreenCanvas();
        // The button covers x 440..640, y 910..1010 on the reference screen.
        RectTransform* rt = Element("Button", canvas->GetNode(), {.size = {200, 100}});
        Add<Image>(rt);
        button = Add<Button>(rt);
        button->onClick.Add([this] { ++clicks; });
        counter = engine.Scenes().ActiveScene().CreateNode("Joystick")->AddComponent<TouchCounter>();
    }
    Canvas* canvas;
    Button* button;
    TouchCounter* counter;
    int clicks = 0;
};

}  // namespace

TEST_P(ButtonTest, ClicksOnlyWhenThePressStartsAndEndsOnTheButton) {
    const ClickCase& c = GetParam();
    button->interactable = c.interactable;
    input.DragPath(c.path, 0.25f);
    Step(30);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(button->IsPressed());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonTest,
    ::testing::Values(ClickCase{"InsideToInside", {{540, 960}, {600, 1000}}, true, 1},
                      ClickCase{"InsideToOutside", {{540, 960}, {540, 1200}}, true, 0},
                      ClickCase{"OutsideToInside", {{540, 1200}, {540, 960}}, true, 0},
                      ClickCase{"LeavesAndComesBack", {{540, 960}, {540, 1200}, {545, 960}}, true, 1},
                      ClickCase{"NotInteractable", {{540, 960}, {540, 961}}, false, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(UITest, APressOnAButtonNeverReachesTheGame) {
    Canvas* canvas = ScreenCanvas();
    RectTransform* rt = Element("Button", canvas->GetNode(), {.size = {200, 100}});
    Add<Image>(rt);
    Add<Button>(rt);
    auto* counter = engine.Scenes().ActiveScene().CreateNode("Joystick")->AddComponent<TouchCounter>();
    input.Tap({540, 960});
    input.Tap({100, 100});
    Step(4);
    EXPECT_EQ(counter->touches, 1);
}

TEST_F(UITest, TheClickComesInTheFrameOfTheRelease) {
    Canvas* canvas = ScreenCanvas();
    RectTransform* rt = Element("Button", canvas->GetNode(), {.size = {200, 100}});
    Add<Image>(rt);
    auto* button = Add<Button>(rt);
    uint64_t clickFrame = 0;
    button->onClick.Add([&] { clickFrame = Time::FrameCount(); });
    input.Tap({540, 960});
    Step(3);
    // Down in frame 1, up (and the click) in frame 2.
    EXPECT_EQ(clickFrame, 2u);
}
