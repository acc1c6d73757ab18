// A recorded session: what a replay needs to reach the same state (the scene, the seed, the store
// at start, the screen, every change of the pointer and keys with its frame) and the state hashes
// the recorded run passed, which the replay must pass too. Parsing is a pure function of the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/StoreJson.h"

namespace holdout {

/// The input as one poll left it, in pixels of the recorded screen (y up).
struct RecordedInput {
    long long frame = 1;
    bool held = false;
    glm::vec2 position{0.f};
    /// Bit k: key k held.
    uint32_t keys = 0;
};

struct RecordedHash {
    long long frame = 0;
    uint64_t hash = 0;
};

struct Recording {
    std::string scene;
    uint64_t seed = 0;
    glm::ivec2 screen{540, 960};
    long long frames = 0;
    StoreEntries store;
    std::vector<RecordedInput> events;
    std::vector<RecordedHash> hashes;
};

struct RecordingResult {
    std::optional<Recording> recording;
    std::string error;
};

RecordingResult ParseRecording(const std::string& text, const std::string& fileName);
std::string RecordingToText(const Recording& recording);

/// 16 lowercase hex digits.
std::string HashToHex(uint64_t hash);

}  // namespace holdout
