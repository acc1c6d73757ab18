// SDL events become y-up pixels of one primary pointer, one press or release per frame.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInputBackend.h"

using namespace holdout;

namespace {

// SDL_Event is a union, so motion and button events must fill their own member. Coordinates are
// window pixels counted from the top, and `which` lets a test pose as the mouse SDL synthesizes
// from touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

// Touch coordinates are fractions of the window from 0 to 1, again from the top. All fingers share
// one touch device, so only the id tells them apart.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    e.tfinger.touchId = 7;
    return e;
}

struct Frame {
    bool down, held, up;
    glm::vec2 position;
};

// Polls Input directly, without an engine, and so stands for exactly one frame. Calling it again
// moves on to the next frame.
Frame PollOnce(SdlInputBackend& backend) {
    Input::Poll(backend, 1.f / 60.f);
    return {Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(), Input::PointerPosition()};
}

}  // namespace

TEST(SdlInputBackend, WindowAndTouchCoordinatesBecomeYUpPixels) {
    // Input's state is static, so each test starts by clearing what an earlier one may have left.
    Input::Reset();
    SdlInputBackend backend(1000, 2000);
    backend.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 0));
    Frame f = PollOnce(backend);
    EXPECT_TRUE(f.down);
    // Mouse rows run from 0 to 1999, so row 0 flips to 2000 - 1 - 0 = 1999.
    EXPECT_EQ(f.position, glm::vec2(10, 1999));  // the top row
    backend.HandleEvent(Mouse(SDL_MOUSEMOTION, 20, 1999));
    EXPECT_EQ(PollOnce(backend).position, glm::vec2(20, 0));  // the bottom row
    backend.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 20, 1999));
    EXPECT_TRUE(PollOnce(backend).up);

    backend.HandleEvent(Finger(SDL_FINGERDOWN, 0.25f, 0.25f));
    f = PollOnce(backend);
    EXPECT_TRUE(f.down);
    // Touch fractions scale by the full size: 0.25 * 1000 = 250 and (1 - 0.25) * 2000 = 1500.
    EXPECT_EQ(f.position, glm::vec2(250, 1500));
    EXPECT_EQ(Input::ScreenWidth(), 1000);
    EXPECT_EQ(Input::ScreenHeight(), 2000);
    backend.HandleEvent(Finger(SDL_FINGERUP, 0.25f, 0.25f));
    PollOnce(backend);
    Input::Reset();
    Input::SetScreenSize(1080, 1920);
}

TEST(SdlInputBackend, MirroredEventsAndSecondFingersAreIgnored) {
    Input::Reset();
    SdlInputBackend backend(1000, 2000);
    backend.HandleEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1));
    backend.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 500, 1000, SDL_TOUCH_MOUSEID));  // SDL's mirror of it
    backend.HandleEvent(Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2));
    backend.HandleEvent(Finger(SDL_FINGERMOTION, 0.9f, 0.8f, 2));
    Frame f = PollOnce(backend);
    EXPECT_TRUE(f.down);
    // The exact value also shows whose event won: the first finger gives y = 1000, the mirrored
    // mouse press would give 2000 - 1 - 1000 = 999, and the second finger lies at x = 900.
    EXPECT_EQ(f.position, glm::vec2(500, 1000));
    backend.HandleEvent(Finger(SDL_FINGERUP, 0.9f, 0.8f, 2));
    // Lifting the second finger must not end the press that the first one began.
    EXPECT_TRUE(PollOnce(backend).held);
    backend.HandleEvent(Finger(SDL_FINGERUP, 0.5f, 0.5f, 1));
    EXPECT_TRUE(PollOnce(backend).up);
    Input::Reset();
    Input::SetScreenSize(1080, 1920);
}

TEST(SdlInputBackend, AClickBetweenTwoFramesIsDownInOneAndUpInTheNext) {
    Input::Reset();
    SdlInputBackend backend(1000, 2000);
    backend.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    // Both events arrive before a single poll. Applied together they would cancel out and the
    // click would be lost.
    backend.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 120, 100));
    Frame a = PollOnce(backend);
    Frame b = PollOnce(backend);
    EXPECT_TRUE(a.down && a.held);
    // The release is held back along with its position, so the first frame still shows where the
    // press happened.
    EXPECT_EQ(a.position.x, 100);
    EXPECT_TRUE(b.up && !b.held);
    EXPECT_EQ(b.position.x, 120);
    Input::Reset();
    Input::SetScreenSize(1080, 1920);
}
