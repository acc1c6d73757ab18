/*
 * Buffers pointer and key changes as SDL events arrive and hands them to the caller's
 * RawInputState when polled. HandleEvent converts each position to y-up pixels at once, with the
 * size and scale known at that moment, and appends it to a queue in arrival order. Poll drains
 * that queue but lets at most one press or release through per call, so a tap that starts and ends
 * between two polls is still seen as held for one frame. Mouse and touch share the pointer queue,
 * while mouseHeld_ and fingerTracked_ filter each device separately.
 */
#include "platform/input/SdlInputBackend.h"

namespace holdout {

SdlInputBackend::SdlInputBackend(SDL_Window* window) : window_(window), width_(0), height_(0) {
    RefreshSize();
}

SdlInputBackend::SdlInputBackend(int width, int height) : width_(width), height_(height) {}

void SdlInputBackend::SetScreenSize(int width, int height) {
    // A size of zero or less is ignored, so the last usable size stays in force.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
}

void SdlInputBackend::RefreshSize() {
    if (!window_) return;
    int points[2] = {0, 0}, pixels[2] = {0, 0};
    SDL_GetWindowSize(window_, &points[0], &points[1]);
    SDL_GL_GetDrawableSize(window_, &pixels[0], &pixels[1]);
    // With no usable drawable size, the window's point size stands in for it, which makes the
    // scale below exactly 1.
    if (pixels[0] <= 0 || pixels[1] <= 0) {
        pixels[0] = points[0];
        pixels[1] = points[1];
    }
    // Guards the divisions below; size and scale both keep their earlier values, so they stay in
    // step.
    if (points[0] <= 0 || points[1] <= 0) return;
    SetScreenSize(pixels[0], pixels[1]);
    // A window 800 points wide with a 1600 pixel drawable gives a scale of 2, so a mouse x of 100
    // becomes pixel 200.
    pointsToPixels_ = glm::vec2(static_cast<float>(pixels[0]) / static_cast<float>(points[0]),
                                static_cast<float>(pixels[1]) / static_cast<float>(points[1]));
}

// Mouse coordinates name pixel rows from the top, so the top row becomes height - 1.
glm::vec2 SdlInputBackend::FromWindow(float x, float y) const {
    // At height 1080 and scale 1, y = 0 gives 1079 and y = 1079 gives 0.
    return {x * pointsToPixels_.x, static_cast<float>(height_ - 1) - y * pointsToPixels_.y};
}

glm::vec2 SdlInputBackend::FromTouch(float x, float y) const {
    // SDL reports touches as fractions of the window, so they scale by the pixel size and need no
    // pointsToPixels_. At height 1000, y = 0.25 gives 750.
    return {x * static_cast<float>(width_), (1.f - y) * static_cast<float>(height_)};
}

void SdlInputBackend::HandleEvent(const SDL_Event& e) {
    using Kind = PointerChange::Kind;
    switch (e.type) {
        // SDL mirrors touches as mouse events and may mirror the mouse as touches; each
        // device is taken once, from its own events.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // A button event that changes nothing is dropped, so queued mouse presses and releases
            // strictly alternate.
            if (down == mouseHeld_) return;
            mouseHeld_ = down;
            pointer_.push_back({down ? Kind::Down : Kind::Up,
                                FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            pointer_.push_back(
                {Kind::Move, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            return;
        case SDL_FINGERDOWN:
            // Only one finger is followed at a time. A second finger already down when the first
            // lifts is not adopted; it takes a new finger-down to start tracking again.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerTracked_) return;
            fingerTracked_ = true;
            finger_ = e.tfinger.fingerId;
            pointer_.push_back({Kind::Down, FromTouch(e.tfinger.x, e.tfinger.y)});
            return;
        case SDL_FINGERMOTION:
            if (!fingerTracked_ || e.tfinger.fingerId != finger_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return;
            pointer_.push_back({Kind::Move, FromTouch(e.tfinger.x, e.tfinger.y)});
            return;
        case SDL_FINGERUP:
            if (!fingerTracked_ || e.tfinger.fingerId != finger_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return;
            fingerTracked_ = false;
            pointer_.push_back({Kind::Up, FromTouch(e.tfinger.x, e.tfinger.y)});
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped here, so holding a key queues a single down change.
            if (e.key.repeat) return;
            Key key = MapKey(e.key.keysym.scancode);
            // Key::Count is MapKey's answer for a key the game does not use.
            if (key != Key::Count) keys_.push_back({key, e.type == SDL_KEYDOWN});
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                // The event carries window points, so with a window the pixel size and the scale
                // are read afresh. SDL may send both event kinds for one resize; handling it twice
                // gives the same result.
                if (window_)
                    RefreshSize();
                else
                    SetScreenSize(e.window.data1, e.window.data2);
            }
            return;
        default:
            return;
    }
}

void SdlInputBackend::Poll(RawInputState& state, float /*unscaledDeltaTime*/) {
    state.screenWidth = width_;
    state.screenHeight = height_;
    bool transition = false;
    // Queued Down, Move, Up, Down takes three polls: Down with Move, then Up, then the last Down.
    while (!pointer_.empty()) {
        const PointerChange& c = pointer_.front();
        if (c.kind != PointerChange::Kind::Move) {
            // A second press or release in one frame waits for the next poll.
            if (transition) break;
            transition = true;
            state.pointerHeld = c.kind == PointerChange::Kind::Down;
        }
        // A press or release with an unusable position still counts, at the last good position.
        if (IsUsablePointerPosition(c.position)) state.pointerPosition = c.position;
        // Popped last, because c refers to the front element.
        pointer_.pop_front();
    }
    ApplyKeyChanges(keys_, state);
}

// Scancodes name physical keys, so W, A, S and D keep their places on the keyboard whatever the
// layout.
Key SdlInputBackend::MapKey(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_P:
            return Key::P;
        case SDL_SCANCODE_M:
            return Key::M;
        case SDL_SCANCODE_F1:
            return Key::F1;
        default:
            return Key::Count;
    }
}

}  // namespace holdout
