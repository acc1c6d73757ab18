// The input backend of the windowed game: the app's event loop hands every SDL event to
// HandleEvent, and the engine's input poll takes the changes frame by frame. The first mouse
// button and the first touch are the same primary pointer; SDL's y-down window coordinates
// become y-up pixels here.
#pragma once

#include <SDL.h>

#include <deque>
#include <glm/glm.hpp>

#include "platform/input/InputBackend.h"

namespace holdout {

class SdlInputBackend : public InputBackend {
public:
    /// Follows the window: the screen is its drawable size in pixels, and mouse coordinates (in
    /// window points) are scaled to it, so high-DPI windows report pixels too.
    explicit SdlInputBackend(SDL_Window* window);
    /// Without a window: a screen of this many pixels, mouse coordinates taken as pixels.
    SdlInputBackend(int width, int height);

    /// Takes mouse, touch, key and window-size events; ignores the rest.
    void HandleEvent(const SDL_Event& event);
    /// Overrides the size until the window (if any) next reports one.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }

    void Poll(RawInputState& state, float unscaledDeltaTime) override;

private:
    struct PointerChange {
        enum class Kind { Down, Up, Move } kind;
        glm::vec2 position;
    };

    void RefreshSize();
    glm::vec2 FromWindow(float x, float y) const;
    glm::vec2 FromTouch(float x, float y) const;
    static Key MapKey(SDL_Scancode code);

    SDL_Window* window_ = nullptr;
    int width_;
    int height_;
    glm::vec2 pointsToPixels_{1.f};
    std::deque<PointerChange> pointer_;
    std::deque<KeyChange> keys_;
    bool mouseHeld_ = false;
    bool fingerTracked_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace holdout
