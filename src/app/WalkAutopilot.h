// A bot that walks the player through the real input path: it drags the floating joystick
// around a slow loop, lets go, waits, and starts again, so every turn, start and stop ramp of the
// player gets played without a hand on the mouse.
#pragma once

#include <glm/glm.hpp>

namespace holdout {

class ScriptedInputBackend;

class WalkAutopilot {
public:
    /// `screen` is the size in pixels the gestures are laid out on.
    WalkAutopilot(ScriptedInputBackend& pointer, glm::vec2 screen);

    /// Queues the next gesture whenever the previous one has ended. Call once a frame.
    void Tick();
    int Loops() const { return loops_; }

private:
    ScriptedInputBackend& pointer_;
    glm::vec2 screen_;
    int loops_ = 0;
};

}  // namespace holdout
