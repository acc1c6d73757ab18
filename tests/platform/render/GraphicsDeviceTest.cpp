// The drawing surface: no window without a display, an offscreen target that follows its size.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/Screen.h"

using namespace holdout;

TEST(GraphicsDevice, AWindowWithoutADisplayIsRefusedWhileAnOffscreenTargetWorks) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
    GraphicsDevice::Settings s;
    std::string error;
    EXPECT_EQ(GraphicsDevice::Create(s, error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;

    s.offscreen = true;
    auto device = GraphicsDevice::Create(s, error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_TRUE(device->Offscreen());
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    // A new size reaches the screen (and so every camera's aspect) at once.
    device->Resize(300, 400);
    EXPECT_EQ(Screen::Width(), 300);
    EXPECT_EQ(Screen::Height(), 400);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(device->ReadPixels(rgba));
    EXPECT_EQ(rgba.size(), 300u * 400u * 4u);
    device.reset();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}
