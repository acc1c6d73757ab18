// Sits between the input facade and the backend that really feeds it (the window, the scripted
// pointer, the autopilot) and writes down every poll that changed the pointer or the keys, with
// its frame: all a replay needs to feed the game the same input.
#pragma once

#include <vector>

#include "app/Recording.h"
#include "platform/input/InputBackend.h"

namespace holdout {

class InputRecorder : public InputBackend {
public:
    /// `source` must outlive the recorder.
    explicit InputRecorder(InputBackend& source) : source_(source) {}

    void Poll(RawInputState& state, float unscaledDeltaTime) override;
    const std::vector<RecordedInput>& Events() const { return events_; }

private:
    InputBackend& source_;
    std::vector<RecordedInput> events_;
    RecordedInput last_;
};

}  // namespace holdout
