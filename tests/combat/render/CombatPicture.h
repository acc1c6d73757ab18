// A combat world drawn offscreen through the real renderer: load a scene, draw a frame (kept under
// HOLDOUT_PICTURE_DIR when set), read its pixels back and look near where world points land.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Renderer.h"

namespace holdout::testing {

template <class World>
class CombatPicture : public World {
protected:
    void SetUp() override {
        World::SetUp();
        this->RenderOffscreen();
    }
    /// Takes the game's renderer once a scene has loaded; without an offscreen display the test is skipped.
    void TakeRenderer() {
        renderer = this->GetGame().GetRenderer();
        if (!renderer) GTEST_SKIP() << "no offscreen display";
        device = &renderer->Device();
    }
    /// Draws a frame (kept as `name` under HOLDOUT_PICTURE_DIR when set) and reads it back.
    void Draw(const std::string& name) {
        if (const char* dir = std::getenv("HOLDOUT_PICTURE_DIR"))
            renderer->RequestScreenshot((std::filesystem::path(dir) / name).string());
        this->Step();
        ASSERT_TRUE(device->ReadPixels(pixels));
    }
    /// Whether a pixel within `radius` pixels of where `world` lands on screen passes `test`.
    template <class Test>
    bool Near(const Vec3& world, int radius, Test test) const {
        const glm::vec3 s = Camera::Main()->WorldToScreenPoint(world);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = std::clamp(static_cast<int>(s.x) + dx, 0, device->Width() - 1);
                const int y = std::clamp(static_cast<int>(s.y) + dy, 0, device->Height() - 1);
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * device->Width() + x) * 4];
                if (test(glm::vec4(p[0], p[1], p[2], p[3]) / 255.f)) return true;
            }
        return false;
    }

    GraphicsDevice* device = nullptr;
    Renderer* renderer = nullptr;
    std::vector<uint8_t> pixels;
};

}  // namespace holdout::testing
