/*
 * Plays a recorded event list back through the input backend interface, with a cursor that only
 * moves forward.
 */
#include "app/InputReplayer.h"

#include "platform/scene/Time.h"

namespace holdout {

void InputReplayer::Poll(RawInputState& state, float /*unscaledDeltaTime*/) {
    state.screenWidth = screen_.x;
    state.screenHeight = screen_.y;
    const auto frame = static_cast<long long>(Time::FrameCount());
    // Events due on skipped frames are applied too, so the latest one wins.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const RecordedInput& e = events_[next_++];
        state.pointerHeld = e.held;
        state.pointerPosition = e.position;
        state.keysHeld = decltype(state.keysHeld)(e.keys);
    }
}

}  // namespace holdout
