/*
 * Plays back a queued script of input. The public calls only append to two independent queues, one
 * of pointer steps and one of key changes, and Poll consumes them frame by frame. At most one
 * pointer step runs per poll and it stays at the front until Advance reports it finished, so timed
 * steps delay later pointer steps but not keys.
 */
#include "platform/input/ScriptedInputBackend.h"

#include <algorithm>
#include <utility>

namespace holdout {
namespace {
// Frame lengths summed in floats fall a hair short of round durations (60 x 1/60 < 1).
constexpr float kTimeSlack = 1e-4f;
}  // namespace

void ScriptedInputBackend::Press(glm::vec2 position) {
    pointer_.push_back({Step::Kind::Press, {position}});
}
void ScriptedInputBackend::MoveTo(glm::vec2 position) {
    pointer_.push_back({Step::Kind::Move, {position}});
}
void ScriptedInputBackend::Release() {
    pointer_.push_back({Step::Kind::Release, {}});
}

// Takes two polls, so the game sees the press and the release in separate frames.
void ScriptedInputBackend::Tap(glm::vec2 position) {
    Press(position);
    Release();
}

void ScriptedInputBackend::Drag(glm::vec2 from, glm::vec2 to, float seconds) {
    DragPath({from, to}, seconds);
}

void ScriptedInputBackend::DragPath(std::vector<glm::vec2> points, float seconds) {
    if (points.empty()) return;
    Step s{Step::Kind::Path, std::move(points)};
    s.seconds = std::max(seconds, 0.f);
    pointer_.push_back(std::move(s));
}

// A path of one point presses there, stays put and releases when the time is up.
void ScriptedInputBackend::Hold(glm::vec2 position, float seconds) {
    DragPath({position}, seconds);
}

void ScriptedInputBackend::Wait(float seconds) {
    Step s{Step::Kind::Wait, {}};
    s.seconds = std::max(seconds, 0.f);
    pointer_.push_back(std::move(s));
}

void ScriptedInputBackend::PressKey(Key key) {
    // ApplyKeyChanges takes one change per key and poll, so the release lands a poll after the
    // press.
    KeyDown(key);
    KeyUp(key);
}
void ScriptedInputBackend::KeyDown(Key key) {
    // Key::Count is no real key and would index past the end of the key bitset.
    if (key != Key::Count) keys_.push_back({key, true});
}
void ScriptedInputBackend::KeyUp(Key key) {
    if (key != Key::Count) keys_.push_back({key, false});
}

void ScriptedInputBackend::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void ScriptedInputBackend::Clear() {
    // Only queued steps go; a pointer or key already held stays held in the state given to Poll.
    pointer_.clear();
    keys_.clear();
}

void ScriptedInputBackend::Poll(RawInputState& state, float unscaledDeltaTime) {
    if (screenWidth_ > 0 && screenHeight_ > 0) {
        state.screenWidth = screenWidth_;
        state.screenHeight = screenHeight_;
    }
    // Scripts may play broken samples on purpose: they are dropped here as a device backend drops them.
    const glm::vec2 last = state.pointerPosition;
    if (!pointer_.empty() && Advance(pointer_.front(), state, unscaledDeltaTime)) pointer_.pop_front();
    // Only the position is restored. A press at a broken position still presses, at the last good
    // one.
    if (!IsUsablePointerPosition(state.pointerPosition)) state.pointerPosition = last;

    ApplyKeyChanges(keys_, state);
}

bool ScriptedInputBackend::Advance(Step& step, RawInputState& state, float dt) {
    switch (step.kind) {
        case Step::Kind::Press:
            state.pointerPosition = step.points[0];
            state.pointerHeld = true;
            return true;
        case Step::Kind::Move:
            state.pointerPosition = step.points[0];
            return true;
        case Step::Kind::Release:
            state.pointerHeld = false;
            return true;
        case Step::Kind::Wait:
            // The first poll only starts the wait. With 0.25 s frames, a 0.5 s wait ends on its
            // third poll, and a zero wait still uses one.
            if (step.started) step.elapsed += dt;
            step.started = true;
            return step.elapsed + kTimeSlack >= step.seconds;
        case Step::Kind::Path:
            // The first poll presses at the start and counts no time. A 0.5 s drag from (0,0) to
            // (100,0) at 0.25 s per frame presses at 0, moves to 50, then releases at 100.
            if (!step.started) {
                step.started = true;
                state.pointerPosition = step.points.front();
                state.pointerHeld = true;
                return false;
            }
            step.elapsed += dt;
            // A zero duration ends here, before the division by seconds below.
            if (step.elapsed + kTimeSlack >= step.seconds) {
                state.pointerPosition = step.points.back();
                state.pointerHeld = false;
                return true;
            }
            state.pointerPosition = PointOnPath(step.points, step.elapsed / step.seconds);
            return false;
    }
    return true;
}

// Measures progress by length, so speed is even across segments. For (0,0), (30,0), (30,10) and
// fraction 0.875, the target is 35 of 40: 30 is used up by the first segment, and 5 of 10 along
// the second gives (30,5).
glm::vec2 ScriptedInputBackend::PointOnPath(const std::vector<glm::vec2>& points, float fraction) {
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
    if (total <= 0) return points.back();
    float target = std::clamp(fraction, 0.f, 1.f) * total;
    for (size_t i = 1; i < points.size(); ++i) {
        float length = glm::distance(points[i - 1], points[i]);
        // Zero-length segments from repeated points are skipped to avoid dividing by zero.
        if (target <= length && length > 0)
            return points[i - 1] + (points[i] - points[i - 1]) * (target / length);
        target -= length;
    }
    // Reached when rounding leaves the target just past the last segment.
    return points.back();
}

}  // namespace holdout
