// Factory 1 as the player sees it, drawn offscreen through the real renderer: after wood was
// brought, the planks lie on the product pile and the overlay shows the bar and the counter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "economy/EconomyWorld.h"
#include "inventory/StackLayout.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Renderer.h"

using namespace holdout;

namespace {

class FactoryPicture : public holdout::testing::EconomyWorld {
protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        RenderOffscreen();
    }
    /// Starts the yard drawn offscreen by the game's renderer, the overlay over the scene.
    void Start() {
        EconomyWorld::Start();
        renderer = GetGame().GetRenderer();
        device = renderer ? &renderer->Device() : nullptr;
    }
    glm::vec4 Pixel(const glm::vec3& screen) const {
        const int x = std::clamp(static_cast<int>(screen.x), 0, device->Width() - 1);
        const int y = std::clamp(static_cast<int>(screen.y), 0, device->Height() - 1);
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * device->Width() + x) * 4];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
    }

    Renderer* renderer = nullptr;
    GraphicsDevice* device = nullptr;
    std::vector<uint8_t> pixels;
};

}  // namespace

TEST_F(FactoryPicture, PlanksMadeFromTheWoodBroughtLieOnTheProductPile) {
    GiveFactoryItsWorker();
    Start();
    ASSERT_NE(renderer, nullptr) << "no offscreen display";
    Give("Wood", 4);
    ASSERT_TRUE(WalkTo(kFillSpot));
    RunFor(12.f);
    ASSERT_EQ(Get<StackLayoutHandler>("Factory1/ProductsGrid")->StackObjects().size(), 4u);
    // Where the follow camera would be with the player standing before the factory.
    ASSERT_TRUE(WalkTo(kAway + Vec3(0, 0, 4)));
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    camera->GetNode()->SetPosition(Position() + Vec3(0.f, 14.f, -10.f));

    // HOLDOUT_PICTURE_DIR=folder keeps the picture for a look.
    if (const char* dir = std::getenv("HOLDOUT_PICTURE_DIR"))
        renderer->RequestScreenshot((std::filesystem::path(dir) / "factory1.png").string());
    Step();
    ASSERT_TRUE(device->ReadPixels(pixels));
    // The top plank of the pile is drawn in its sawn-wood colour.
    Node* top = Get<StackLayoutHandler>("Factory1/ProductsGrid")->StackObjects().back().Get();
    const glm::vec4 c = Pixel(camera->WorldToScreenPoint(top->Position() + Vec3(0, 0.06f, 0)));
    EXPECT_GT(c.r, c.b * 1.4f) << c.r << " " << c.g << " " << c.b;
    EXPECT_GT(c.r, 0.5f);
}
