/*
 * Steps a new engine once and checks the frame count.
 */
#include <gtest/gtest.h>

#include "platform/time/Engine.h"

using namespace holdout;

TEST(Engine, RunsAnEmptyFrame) {
    Engine engine;
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(Time::FrameCount(), 1u);
}
