// Harvesting as the player sees it, drawn offscreen through the real renderer: a standing tree
// shows its green crown; once the axe has felled it, only the stump is left where the crown was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/CombatWorld.h"
#include "combat/Damagable_NormalTree.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Renderer.h"

namespace holdout::testing {
namespace {

class HarvestPicture : public CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        RenderOffscreen();
    }
    /// Starts the scene and takes the game's renderer; without an offscreen display the test is skipped.
    void LoadDrawn(const std::string& nodes) {
        Load(nodes);
        if (HasFatalFailure()) return;
        renderer = GetGame().GetRenderer();
        if (!renderer) GTEST_SKIP() << "no offscreen display";
        device = &renderer->Device();
    }
    /// Draws a frame (kept as `name` under HOLDOUT_PICTURE_DIR when set) and reads it back.
    void Draw(const std::string& name) {
        if (const char* dir = std::getenv("HOLDOUT_PICTURE_DIR"))
            renderer->RequestScreenshot((std::filesystem::path(dir) / name).string());
        Step();
        ASSERT_TRUE(device->ReadPixels(pixels));
    }
    glm::vec4 PixelAt(const Vec3& world) const {
        const glm::vec3 screen = Camera::Main()->WorldToScreenPoint(world);
        const int x = std::clamp(static_cast<int>(screen.x), 0, device->Width() - 1);
        const int y = std::clamp(static_cast<int>(screen.y), 0, device->Height() - 1);
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * device->Width() + x) * 4];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
    }
    static bool Leafy(const glm::vec4& c) { return c.g > c.r * 1.3f && c.g > c.b * 1.3f; }

    GraphicsDevice* device = nullptr;
    Renderer* renderer = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_F(HarvestPicture, AFelledTreeLeavesOnlyItsStump) {
    LoadDrawn(PlayerJson() + R"(,
        { "template": "world/Tree", "name": "Tree", "position": [0, 0, 1.6] },
        { "template": "world/Rock", "name": "Rock", "position": [2.6, 0, 2.2] },
        { "name": "Sun", "rotation": [50, -30, 0], "components": [{ "type": "DirectionalLight", "intensity": 1.0 }] },
        { "name": "Lawn", "position": [0, -0.05, 0],
          "components": [{ "type": "MeshRenderer", "mesh": {"shape": "box", "size": [30, 0.1, 30]}, "color": "#c9b58a" }] })");
    if (IsSkipped() || HasFatalFailure()) return;
    // The follow camera's pose over the player; the lawn is sandy, so green is leaves.
    Camera::Main()->GetNode()->SetPosition(Position() + Vec3(0.f, 9.f, -7.f));
    auto* tree = Get<Damagable_NormalTree>("Tree");
    ASSERT_TRUE(RunUntil([&] { return tree->CurrentHP() < 30.f; }, 2.f));
    RunFor(0.5f);
    const Vec3 crown = Find("Tree")->Position() + Vec3(0.f, 2.6f, 0.f);
    Draw("harvest-standing.png");
    EXPECT_TRUE(Leafy(PixelAt(crown)));

    ASSERT_TRUE(RunUntil([&] { return !tree->IsDamagable(); }, 8.f));
    RunFor(0.5f);
    Draw("harvest-felled.png");
    EXPECT_FALSE(Leafy(PixelAt(crown)));
}

}  // namespace
}  // namespace holdout::testing
