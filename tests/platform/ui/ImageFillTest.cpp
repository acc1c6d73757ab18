// Filled images: how much of the rect (and of the sprite's visible pixels) the triangles cover.
#include <gtest/gtest.h>

#include <cmath>

#include "DrawListSupport.h"
#include "UITestSupport.h"
#include "platform/render/Images.h"
#include "platform/ui/Image.h"

using namespace holdout;
using namespace holdout::testing;

namespace {

// One row of the table. The meaning of origin depends on the method: the radial rows pass
// Image::Top and its siblings, while the linear rows pass 0 for the left edge or 1 for the top.
// The name becomes part of the test's name, so it must be unique and hold only characters that
// GoogleTest accepts there.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    /// The share of the ring's own pixels covered; negative where the ring's shape decides it.
    float ringShare;
    std::vector<glm::vec2> inside;  // offsets from the rect's centre
    std::vector<glm::vec2> outside;
};

class ImageFillTest : public UITest, public ::testing::WithParamInterface<FillCase> {
protected:
    /// A 200 x 200 ring image centred on the reference screen (pixels 440..640, 860..1060).
    Image* Ring() {
        Canvas* canvas = ScreenCanvas();
        // The image receives a raw pointer from get(), so the fixture keeps ownership and the
        // sprite must stay alive while draw lists are built.
        ring = Sprite::FromImage(Images::Get("ui/ring.png"));
        RectTransform* rt = Element("Ring", canvas->GetNode(), {.size = {200, 200}});
        Image* image = Add<Image>(rt);
        image->sprite = ring.get();
        image->type = Image::Type::Filled;
        return image;
    }
    std::unique_ptr<Sprite> ring;
    const glm::vec2 centre{540, 960};
};

}  // namespace

TEST_P(ImageFillTest, CoversTheFilledShareOfTheRectAndOfTheRing) {
    const FillCase& c = GetParam();
    Image* image = Ring();
    // Stops here if the sprite has no pixels, because the sampling below dereferences this
    // pointer.
    ASSERT_TRUE(ring->Image());
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    // The list is built on demand, without stepping a frame, so it reflects the fill settings made
    // just above.
    auto tris = Triangles(ui.BuildDrawList());

    float area = 0;
    for (const Triangle& t : tris) area += Area(t);
    // The rect is 40000 square pixels, so an eighth must add up to 5000. Overlapping triangles
    // would push the sum too high.
    EXPECT_NEAR(area / (200.f * 200.f), c.amount, 1e-4);

    // The ring's own pixels, sampled through the texture coordinates, are covered in the same share.
    const ImageData& img = *ring->Image();
    // Maps a texture coordinate to a texel and returns its alpha as 0..1. The clamp keeps a
    // coordinate of exactly 1 on the last row or column, and + 3 selects the alpha byte of the
    // four per pixel.
    auto alphaAt = [&](glm::vec2 uv) {
        int x = std::clamp(static_cast<int>(uv.x * img.width), 0, img.width - 1);
        int y = std::clamp(static_cast<int>(uv.y * img.height), 0, img.height - 1);
        return img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3] / 255.f;
    };
    double covered = 0, total = 0;
    // Odd coordinates two pixels apart give 100 x 100 samples and never fall on the centre lines x
    // 540 and y 960, where quarter and half fills have their edges.
    for (float y = 861; y < 1060; y += 2)
        for (float x = 441; x < 640; x += 2) {
            // uv over the whole rect: x left to right, v down from the top row.
            glm::vec2 full((x - 440) / 200.f, 1.f - (y - 860) / 200.f);
            // Added before the coverage test, so the total stands for the whole ring and not just
            // its filled part.
            total += alphaAt(full);
            glm::vec2 uv;
            if (Covered(tris, {x, y}, &uv)) {
                // A partial fill must crop the sprite, not squeeze it: a covered point has the
                // same texture coordinate as it would in the full image.
                EXPECT_NEAR(uv.x, full.x, 1e-3);
                EXPECT_NEAR(uv.y, full.y, 1e-3);
                covered += alphaAt(uv);
            }
        }
    if (c.ringShare >= 0) {
        EXPECT_NEAR(covered / total, c.ringShare, 0.02);
    }
    // Offsets have y pointing up, so {60, 60} probes pixel (600, 1020), in the top-right quadrant.
    for (glm::vec2 p : c.inside) EXPECT_TRUE(Covered(tris, centre + p)) << p.x << "," << p.y;
    for (glm::vec2 p : c.outside) EXPECT_FALSE(Covered(tris, centre + p)) << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFillTest,
    ::testing::Values(
        // A quarter from the top, clockwise: the top-right quadrant.
        FillCase{"QuarterFromTopClockwise",
                 Image::FillMethod::Radial360,
                 Image::Top,
                 true,
                 0.25f,
                 0.25f,
                 {{60, 60}, {5, 90}, {90, 5}},
                 {{-60, 60}, {60, -60}, {-60, -60}, {-5, 90}}},
        FillCase{"QuarterFromTopCounterClockwise",
                 Image::FillMethod::Radial360,
                 Image::Top,
                 false,
                 0.25f,
                 0.25f,
                 {{-60, 60}, {-90, 5}},
                 {{60, 60}, {-60, -60}}},
        // Three quarters from the bottom, clockwise: everything but the bottom-right quadrant.
        FillCase{"ThreeQuartersFromBottom",
                 Image::FillMethod::Radial360,
                 Image::Bottom,
                 true,
                 0.75f,
                 0.75f,
                 {{-60, -60}, {-60, 60}, {60, 60}},
                 {{60, -60}}},
        FillCase{"EighthFromRight",
                 Image::FillMethod::Radial360,
                 Image::Right,
                 true,
                 0.125f,
                 0.125f,
                 {{90, -30}},
                 {{90, 30}, {30, -90}}},
        FillCase{
            "HalfFromTheLeft", Image::FillMethod::Horizontal, 0, true, 0.5f, 0.5f, {{-60, 0}}, {{60, 0}}},
        FillCase{"ThirdFromTheTop",
                 Image::FillMethod::Vertical,
                 1,
                 true,
                 1.f / 3.f,
                 -1.f,
                 {{0, 90}},
                 {{0, 0}, {0, -90}}},
        FillCase{
            "Full", Image::FillMethod::Radial360, Image::Top, true, 1.f, 1.f, {{-90, -90}, {90, 90}}, {}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// Uses the fixture only for Ring(); a TEST_F has no parameter, so GetParam must not be called
// here.
TEST_F(ImageFillTest, AnEmptyOrUndefinedFillDrawsNothing) {
    Image* image = Ring();
    // NaN has to stay last, because the check after the loop reads the value left by the final
    // pass.
    for (float amount : {0.f, -1.f, std::nanf("")}) {
        image->SetFillAmount(amount);
        EXPECT_TRUE(ui.BuildDrawList().indices.empty()) << amount;
    }
    EXPECT_TRUE(std::isnan(image->fillAmount));
}

TEST_F(UITest, HeadlessFramesBuildNoDrawList) {
    Canvas* canvas = ScreenCanvas();
    Add<Image>(Element("Box", canvas->GetNode(), {}));
    Step(3);
    EXPECT_TRUE(ui.DrawList().commands.empty());
    ui.SetDrawEnabled(true);
    Step();
    // An assertion rather than an expectation, since the next lines index the first command.
    ASSERT_EQ(ui.DrawList().commands.size(), 1u);
    // Six indices are the two triangles of a plain quad.
    EXPECT_EQ(ui.DrawList().commands[0].indexCount, 6u);
    EXPECT_EQ(ui.DrawList().commands[0].space, UISpace::Screen);
}
