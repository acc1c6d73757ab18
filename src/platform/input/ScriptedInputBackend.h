// An input backend driven by a script of gestures: tests and the autopilot play taps, drags and
// holds through the real input path. Gestures run one after another, each starting at the first
// poll after the previous one ended; a gesture's changes land at input polls, one step per frame.
#pragma once

#include <deque>
#include <glm/glm.hpp>
#include <vector>

#include "platform/input/InputBackend.h"

namespace holdout {

class ScriptedInputBackend : public InputBackend {
public:
    /// The pointer goes down at `position` (one frame).
    void Press(glm::vec2 position);
    /// The pointer moves to `position`, held or not (one frame).
    void MoveTo(glm::vec2 position);
    /// The pointer goes up where it is (one frame).
    void Release();
    /// Down at `position` in one frame, up in the next.
    void Tap(glm::vec2 position);
    /// Down at `from` in the first frame, then held and moved along the straight line by the
    /// time that has passed; up at `to` in the frame in which `seconds` have passed.
    void Drag(glm::vec2 from, glm::vec2 to, float seconds);
    /// As Drag, along the polyline `points` at an even speed. Empty: nothing.
    void DragPath(std::vector<glm::vec2> points, float seconds);
    /// Down at `position`, held still, up in the frame in which `seconds` have passed.
    void Hold(glm::vec2 position, float seconds);
    /// The pointer stays as it is until `seconds` have passed (at least one frame).
    void Wait(float seconds);

    /// Down in the next frame, up in the one after.
    void PressKey(Key key);
    void KeyDown(Key key);
    void KeyUp(Key key);

    /// Reported from the next poll on.
    void SetScreenSize(int width, int height);

    /// No pointer gesture or key change is waiting or running.
    bool IsIdle() const { return pointer_.empty() && keys_.empty(); }
    /// Drops every queued gesture; the pointer and keys keep their current state.
    void Clear();

    void Poll(RawInputState& state, float unscaledDeltaTime) override;

private:
    struct Step {
        enum class Kind { Press, Move, Release, Path, Wait } kind;
        std::vector<glm::vec2> points;
        float seconds = 0;
        float elapsed = 0;
        bool started = false;
    };

    /// True when the step is finished after this poll.
    bool Advance(Step& step, RawInputState& state, float dt);
    static glm::vec2 PointOnPath(const std::vector<glm::vec2>& points, float fraction);

    std::deque<Step> pointer_;
    std::deque<KeyChange> keys_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace holdout
