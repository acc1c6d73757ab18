#include "app/InputRecorder.h"

#include "platform/scene/Time.h"

namespace holdout {

void InputRecorder::Poll(RawInputState& state, float unscaledDeltaTime) {
    source_.Poll(state, unscaledDeltaTime);
    RecordedInput now;
    now.frame = static_cast<long long>(Time::FrameCount());
    now.held = state.pointerHeld;
    now.position = state.pointerPosition;
    now.keys = static_cast<uint32_t>(state.keysHeld.to_ulong());
    // The first poll starts from the state every replay starts from: up, at the origin, no keys.
    if (now.held == last_.held && now.position == last_.position && now.keys == last_.keys) return;
    events_.push_back(now);
    last_ = now;
}

}  // namespace holdout
