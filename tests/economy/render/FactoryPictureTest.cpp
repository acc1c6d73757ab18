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
#include "platform/ui/UISystem.h"

using namespace holdout;

namespace {

class FactoryPicture : public holdout::testing::EconomyWorld {
protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        GraphicsDevice::Settings s;
        s.offscreen = true;
        std::string error;
        device = GraphicsDevice::Create(s, error);
        ASSERT_NE(device, nullptr) << error;
        renderer = std::make_unique<Renderer>(*device);
        Input::SetScreenSize(device->Width(), device->Height());
        ui = std::make_unique<UISystem>(*engine_);
        ui->SetDrawEnabled(true);
        ui->SetWorldToScreen([](const glm::vec3& world) {
            Camera* camera = Camera::Main();
            return camera ? camera->WorldToScreenPoint(world) : glm::vec3(0.f, 0.f, -1.f);
        });
        UISystem* u = ui.get();
        overlay = renderer->AddOverlay([u](Renderer& r) { r.DrawList(u->DrawList()); }, 500);
    }
    void TearDown() override {
        if (renderer) renderer->RemoveOverlay(overlay);
        engine_->Scenes().ClearAll();
        ui.reset();
        renderer.reset();
        device.reset();
        Input::SetScreenSize(1080, 1920);
        EconomyWorld::TearDown();
    }
    glm::vec4 Pixel(const glm::vec3& screen) const {
        const int x = std::clamp(static_cast<int>(screen.x), 0, device->Width() - 1);
        const int y = std::clamp(static_cast<int>(screen.y), 0, device->Height() - 1);
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * device->Width() + x) * 4];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
    }

    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UISystem> ui;
    int overlay = -1;
    std::vector<uint8_t> pixels;
};

}  // namespace

TEST_F(FactoryPicture, PlanksMadeFromTheWoodBroughtLieOnTheProductPile) {
    GiveFactoryItsWorker();
    Start();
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
