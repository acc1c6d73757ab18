// The Camp after the Woodlot was opened, drawn offscreen through the real renderer: the new
// platform lies north of the Camp where there was water, and the level display shows 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "support/GameWorld.h"

namespace holdout::testing {
namespace {

class WoodlotPicture : public GameWorld {};

TEST_F(WoodlotPicture, TheOpenedWoodlotLiesNorthOfTheCampAndTheLevelShowsTwo) {
    RenderOffscreen();
    Start("Camp", [](Game&) {
        Prefs::SetInt("PAWoodlotWood", 40);
        Prefs::SetInt("PAWoodlotWoodPlank", 10);
        Prefs::SetInt("LN", 2);
    });
    Renderer* renderer = GetGame().GetRenderer();
    if (!renderer) GTEST_SKIP() << "no offscreen context on this machine";
    // On the Camp's north shore, looking north over the Woodlot.
    Place(Vec3(-3.f, 0.f, 12.f));
    RunFor(0.5f);
    ASSERT_EQ(LevelNumber::Value(), 2);
    EXPECT_EQ(Get<Text>("Hud/LevelDisplay/Icon/Level")->GetText(), "2");

    const std::string picture = (TestFolder() / "woodlot.png").string();
    renderer->RequestScreenshot(picture);
    if (const char* dir = std::getenv("HOLDOUT_PICTURE_DIR"))
        renderer->Screenshot((std::filesystem::path(dir) / "woodlot.png").string());
    Step();
    EXPECT_TRUE(std::filesystem::exists(picture));
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(renderer->Device().ReadPixels(rgba));
    const int w = renderer->Device().Width(), h = renderer->Device().Height();
    auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; };

    // Grass, not sea, where the camera projects the Woodlot's middle.
    const Vec3 land = Camera::Main()->WorldToScreenPoint(Vec3(-3.f, 0.f, 20.f));
    ASSERT_GT(land.z, 0.f);
    int grassy = 0, total = 0;
    for (int y = std::max(0, int(land.y) - 20); y < std::min(h, int(land.y) + 20); ++y)
        for (int x = std::max(0, int(land.x) - 20); x < std::min(w, int(land.x) + 20); ++x, ++total) {
            const uint8_t* p = at(x, y);
            if (p[1] > p[2] + 40 && p[1] > p[0]) ++grassy;
        }
    EXPECT_GT(grassy, total / 2) << "the Woodlot's ground at " << land.x << "," << land.y;

    // The level display's gold disc sits in the upper left part of the screen.
    int gold = 0;
    for (int y = h / 2; y < h; ++y)
        for (int x = 0; x < w / 3; ++x) {
            const uint8_t* p = at(x, y);
            if (p[0] > 200 && p[1] > 150 && p[1] < 220 && p[2] < 110) ++gold;
        }
    EXPECT_GT(gold, 400) << "the level display is drawn";
}

}  // namespace
}  // namespace holdout::testing
