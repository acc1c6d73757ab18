// The size of the screen in pixels, as the game reads it (joystick, UI scaling, cameras). The
// graphics device updates it every frame; headless runs keep the default portrait size.
#pragma once

#include <glm/glm.hpp>

namespace holdout {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    /// Drawable pixels (high-DPI pixels, not window points).
    static int Width() { return width_; }
    static int Height() { return height_; }
    static glm::vec2 Size() { return glm::vec2(static_cast<float>(width_), static_cast<float>(height_)); }
    /// Sizes below one pixel are clamped to one so aspect ratios stay finite.
    static void SetSize(int width, int height) {
        width_ = width < 1 ? 1 : width;
        height_ = height < 1 ? 1 : height;
    }

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace holdout
