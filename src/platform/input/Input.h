// The input the game reads: the primary pointer (the first mouse button, which is also the first
// touch), a few keys and the screen size. Screen positions are pixels with y growing upward from
// the bottom-left. The state changes only at the frame's input poll, so "went down this frame"
// holds for the whole frame.
#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "platform/input/InputBackend.h"
#include "platform/input/Key.h"

namespace holdout {

class Input {
public:
    /// The pointer went down at this frame's poll.
    static bool GetPointerDown();
    /// The pointer is held (also true in the frame it went down).
    static bool GetPointer();
    /// The pointer was released at this frame's poll.
    static bool GetPointerUp();
    /// Pixels from the bottom-left; the last known position while the pointer is up.
    static glm::vec2 PointerPosition();

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);

    /// Pixels; 1080 x 1920 until a backend or the app says otherwise.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    /// Whether the pointer with this id is over a user-interface element that takes pointer
    /// input. -1 is the default pointer (the mouse), 0 the first touch; both are the primary
    /// pointer. False while no UI toolkit answers.
    static bool IsPointerOverUI(int pointerId = -1);
    /// The UI toolkit answers IsPointerOverUI through this; an empty function removes it.
    static void SetPointerOverUIHook(std::function<bool(int pointerId)> hook);

    /// Reads `backend` into the frame state: called by InputSystem at the input poll.
    static void Poll(InputBackend& backend, float unscaledDeltaTime);
    /// Forgets every pointer and key state (the screen size and the hook stay).
    static void Reset();
};

}  // namespace holdout
