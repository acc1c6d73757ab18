// The seam between the input facade and whatever feeds it: SDL events in the app, a script in
// tests and in the autopilot.
#pragma once

#include <bitset>
#include <cmath>
#include <deque>
#include <glm/glm.hpp>

#include "platform/input/Key.h"

namespace holdout {

/// What a backend reports at one input poll. Positions are pixels, y growing upward from the
/// bottom-left corner of the screen.
struct RawInputState {
    bool pointerHeld = false;
    glm::vec2 pointerPosition{0.f};
    std::bitset<kKeyCount> keysHeld;
    /// 0 when the backend does not know; the facade then keeps the size it has.
    int screenWidth = 0;
    int screenHeight = 0;
};

/// A pointer sample a backend may pass on: both coordinates finite. A backend drops any other (an
/// infinite or NaN position would poison every distance the game measures from it).
inline bool IsUsablePointerPosition(glm::vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

/// One key going down or up, as a backend queues them between polls.
struct KeyChange {
    Key key;
    bool down;
};

/// Applies queued key changes in order. Changes of different keys may share a poll; a second
/// change of one key waits for the next.
inline void ApplyKeyChanges(std::deque<KeyChange>& changes, RawInputState& state) {
    std::bitset<kKeyCount> changed;
    while (!changes.empty()) {
        auto index = static_cast<size_t>(changes.front().key);
        if (changed.test(index)) break;
        changed.set(index);
        state.keysHeld.set(index, changes.front().down);
        changes.pop_front();
    }
}

class InputBackend {
public:
    virtual ~InputBackend() = default;
    /// Called once per frame at the input poll with the state of the previous poll; the backend
    /// updates it. A backend applies at most one press or release of the pointer (and of each
    /// key) per poll, so a tap that began and ended between two frames still shows as a press in
    /// one frame and a release in the next.
    virtual void Poll(RawInputState& state, float unscaledDeltaTime) = 0;
};

}  // namespace holdout
