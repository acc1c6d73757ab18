// Feeds the input facade a recorded session: at each recorded frame's poll the pointer and keys
// become what they were then; in between they stay.
#pragma once

#include <cstddef>
#include <vector>

#include "app/Recording.h"
#include "platform/input/InputBackend.h"

namespace holdout {

class InputReplayer : public InputBackend {
public:
    InputReplayer(std::vector<RecordedInput> events, glm::ivec2 screen)
        : events_(std::move(events)), screen_(screen) {}

    void Poll(RawInputState& state, float unscaledDeltaTime) override;

private:
    std::vector<RecordedInput> events_;
    glm::ivec2 screen_;
    size_t next_ = 0;
};

}  // namespace holdout
