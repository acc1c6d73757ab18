// A recorded session: what a replay needs to reach the same state (the scene, the seed, the store
// at start, the screen, every change of the pointer and keys with its frame, every pause and
// resume of the app, every reading of the local clock) and the state hashes the recorded run
// passed, which the replay must pass too. Parsing is a pure function of the text.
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

/// The app went to the background (paused) or came back, before `frame` ran.
struct RecordedPause {
    long long frame = 1;
    bool paused = false;
};

/// One reading of the local clock (LocalClock::Now, whoever asked), in the frame it was made in
/// (0: while the first scene loaded).
struct RecordedClockReading {
    long long frame = 0;
    int64_t localSeconds = 0;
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
    /// In frame order. Absent from a file: none.
    std::vector<RecordedPause> pauses;
    /// In the order they were read. Absent from a file: none.
    std::vector<RecordedClockReading> clock;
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
