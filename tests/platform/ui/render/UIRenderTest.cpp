// The canvas drawn offscreen through the real renderer, checked by what lands on the pixels.
#include <gtest/gtest.h>

#include <array>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUtility.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace holdout::testing {
namespace {

// An offscreen 540 x 960 screen with the UI drawn over the scene, as the game draws it.
class UIRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (HasFatalFailure()) return;
        input.SetScreenSize(device->Width(), device->Height());
        ui.SetDrawEnabled(true);
        overlay = renderer->AddOverlay([this](Renderer& r) { r.DrawTriangles(ui.DrawList()); }, 500);
        Node* cam = AddNode("Camera", {0, 0, -10});
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->clearColor = glm::vec4(0, 0, 0, 1);
        camera->fogMax = 0.f;
    }
    void TearDown() override {
        if (renderer) renderer->RemoveOverlay(overlay);
        RenderTest::TearDown();
        Input::SetScreenSize(1080, 1920);
    }
    /// Green pixels in each quadrant around `centre` within `half` pixels: top-right, bottom-right,
    /// bottom-left, top-left.
    std::array<int, 4> GreenByQuadrant(glm::ivec2 centre, int half) const {
        std::array<int, 4> n{};
        for (int y = centre.y - half; y < centre.y + half; ++y)
            for (int x = centre.x - half; x < centre.x + half; ++x) {
                glm::vec4 c = Pixel(x, y);
                if (c.g < 0.5f || c.r > 0.2f || c.b > 0.2f) continue;
                bool right = x >= centre.x, top = y >= centre.y;
                ++n[top ? (right ? 0 : 3) : (right ? 1 : 2)];
            }
        return n;
    }

    ScriptedInputBackend input;
    InputSystem inputSystem{input};
    UISystem ui;
    int overlay = 0;
};

TEST_F(UIRenderTest, ARadialFillOfAQuarterCoversAQuarterOfItsRing) {
    Node* canvas = CreateUIElement("Canvas", nullptr)->GetNode();
    canvas->AddComponent<Canvas>();
    // 800 x 800 canvas units at the centre: 400 x 400 pixels on a 540 x 960 screen.
    RectTransform* rt = CreateUIElement("Ring", canvas);
    rt->SetSizeDelta({800, 800});
    auto ring = Sprite::FromImage(Images::Get("ui/ring.png"));
    ASSERT_TRUE(ring->Image());
    auto* image = rt->GetNode()->AddComponent<Image>();
    image->sprite = ring.get();
    image->color = glm::vec4(0, 1, 0, 1);
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = Image::Top;
    image->fillClockwise = true;

    const glm::ivec2 centre(device->Width() / 2, device->Height() / 2);
    Step();
    const std::array<int, 4> full = GreenByQuadrant(centre, 210);
    const int ringPixels = full[0] + full[1] + full[2] + full[3];
    // The ring has a hole: it covers much of its square but not all of it.
    ASSERT_GT(ringPixels, 400 * 400 / 5);
    ASSERT_LT(ringPixels, 400 * 400 * 9 / 10);

    image->SetFillAmount(0.25f);
    Step();
    const std::array<int, 4> quarter = GreenByQuadrant(centre, 210);
    const int shown = quarter[0] + quarter[1] + quarter[2] + quarter[3];
    EXPECT_NEAR(static_cast<double>(shown) / ringPixels, 0.25, 0.02);
    // From the top, clockwise: the top-right quarter of the ring, and nothing else.
    EXPECT_NEAR(static_cast<double>(quarter[0]) / full[0], 1.0, 0.03);
    EXPECT_LT(quarter[1] + quarter[2] + quarter[3], ringPixels / 100);

    image->SetFillAmount(0.f);
    Step();
    const std::array<int, 4> none = GreenByQuadrant(centre, 210);
    EXPECT_EQ(none[0] + none[1] + none[2] + none[3], 0);
}

}  // namespace
}  // namespace holdout::testing
