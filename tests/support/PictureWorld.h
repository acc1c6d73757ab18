// The world helpers plus pictures: draws the next frame offscreen through the real renderer at the
// phone's 540 x 960, keeps it in the test's folder (and in HOLDOUT_PICTURE_DIR when set), prints its
// path, and reads its pixels back so a test can project world points into it and look.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Renderer.h"
#include "support/GameWorld.h"

namespace holdout::testing {

class PictureWorld : public GameWorld {
protected:
    /// Draws the next frame, keeps it as `name`, and reads its pixels back.
    void TakePicture(const std::string& name) {
        renderer_ = GetGame().GetRenderer();
        ASSERT_NE(renderer_, nullptr);
        const std::string picture = (TestFolder() / name).string();
        renderer_->RequestScreenshot(picture);
        if (const char* dir = std::getenv("HOLDOUT_PICTURE_DIR"))
            renderer_->Screenshot((std::filesystem::path(dir) / name).string());
        Step();
        ASSERT_TRUE(std::filesystem::exists(picture)) << picture;
        std::cout << "picture: " << picture << std::endl;
        ASSERT_TRUE(renderer_->Device().ReadPixels(pixels_));
        width_ = renderer_->Device().Width();
        height_ = renderer_->Device().Height();
        ASSERT_EQ(width_, 540);
        ASSERT_EQ(height_, 960);
    }
    /// Screen pixel (y up, as the camera projects), clamped to the picture.
    glm::ivec3 Pixel(int x, int y) const {
        x = std::clamp(x, 0, width_ - 1);
        y = std::clamp(y, 0, height_ - 1);
        const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
        return {p[0], p[1], p[2]};
    }
    /// Where `world` projects on the screen (z > 0: in front of the camera).
    static Vec3 OnScreen(const Vec3& world) { return Camera::Main()->WorldToScreenPoint(world); }
    static int ColourDistance(const glm::ivec3& a, const glm::ivec3& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    /// The last picture's pixels, RGBA rows from the bottom.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    Renderer* renderer_ = nullptr;
    std::vector<uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

}  // namespace holdout::testing
