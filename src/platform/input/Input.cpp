/*
 * Keeps one shared input frame that the getters read and Poll replaces. Poll lets the backend
 * update the raw state, then compares it with the previous one to find presses and releases. Those
 * flags last until the next Poll or Reset, so Poll must run once per frame, before the code that
 * reads input.
 */
#include "platform/input/Input.h"

#include <utility>

namespace holdout {
namespace {

struct InputFrame {
    RawInputState current;
    bool pointerDown = false;
    bool pointerUp = false;
    std::bitset<kKeyCount> keysDown;
    std::bitset<kKeyCount> keysUp;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::function<bool(int)> overUI;
};

InputFrame& State() {
    static InputFrame frame;
    return frame;
}

// An out-of-range key maps to 0 so that bitset::test cannot throw. Callers rule out Key::Count
// first, or it would read as Space.
size_t Index(Key key) {
    return static_cast<size_t>(key) < kKeyCount ? static_cast<size_t>(key) : 0;
}

}  // namespace

bool Input::GetPointerDown() {
    return State().pointerDown;
}
bool Input::GetPointer() {
    return State().current.pointerHeld;
}
bool Input::GetPointerUp() {
    return State().pointerUp;
}
glm::vec2 Input::PointerPosition() {
    return State().current.pointerPosition;
}

bool Input::GetKeyDown(Key key) {
    return key != Key::Count && State().keysDown.test(Index(key));
}
bool Input::GetKey(Key key) {
    return key != Key::Count && State().current.keysHeld.test(Index(key));
}
bool Input::GetKeyUp(Key key) {
    return key != Key::Count && State().keysUp.test(Index(key));
}

int Input::ScreenWidth() {
    return State().screenWidth;
}
int Input::ScreenHeight() {
    return State().screenHeight;
}
void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    State().screenWidth = width;
    State().screenHeight = height;
}

bool Input::IsPointerOverUI(int pointerId) {
    auto& s = State();
    return s.overUI ? s.overUI(pointerId) : false;
}
void Input::SetPointerOverUIHook(std::function<bool(int)> hook) {
    State().overUI = std::move(hook);
}

void Input::Poll(InputBackend& backend, float unscaledDeltaTime) {
    auto& s = State();
    // The backend edits the state in place, so the old one must be copied first.
    RawInputState before = s.current;
    backend.Poll(s.current, unscaledDeltaTime);
    s.pointerDown = s.current.pointerHeld && !before.pointerHeld;
    s.pointerUp = !s.current.pointerHeld && before.pointerHeld;
    // With Space held before and Space and Left held now, only Left is down.
    s.keysDown = s.current.keysHeld & ~before.keysHeld;
    s.keysUp = ~s.current.keysHeld & before.keysHeld;
    // A size of 0 is ignored here, keeping the last known one.
    SetScreenSize(s.current.screenWidth, s.current.screenHeight);
}

void Input::Reset() {
    auto& s = State();
    // Held input is dropped without a release being reported.
    s.current = RawInputState{};
    s.pointerDown = s.pointerUp = false;
    s.keysDown.reset();
    s.keysUp.reset();
}

}  // namespace holdout
