// A scenario: a moment of the game set up from a file (the scene, the seed, the stored values
// before start) and played by a timeline of pointer gestures (and of the app's pauses and
// resumes) for a given length, with named checkpoints at which the state is written. Parsing is a pure
// function of the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/StoreJson.h"

namespace holdout {

/// Scenario runs step frames of this length; a time in a scenario means the frame whose game
/// time it is (frame n ends at n / 60 s).
inline constexpr float kScenarioFrameTime = 1.f / 60.f;
/// Gestures are laid out on the portrait reference screen, y growing upward from the bottom.
inline constexpr glm::vec2 kReferenceScreen{1080.f, 1920.f};

struct ScenarioGesture {
    enum class Kind { Press, Move, Release, Tap, Drag, Hold };
    Kind kind = Kind::Tap;
    /// The frame (1 = the first after the scene loaded) whose input poll starts the gesture.
    long long frame = 1;
    /// The last frame whose input poll the gesture takes.
    long long lastFrame = 1;
    /// Reference-screen points: one, or the drag's path.
    std::vector<glm::vec2> points;
    float seconds = 0.f;
};

struct ScenarioCheckpoint {
    std::string name;
    /// The state is written after this frame.
    long long frame = 0;
};

/// The app goes to the background (focus lost) or comes back, before `frame` runs.
struct ScenarioPause {
    long long frame = 1;
    bool paused = true;
};

struct Scenario {
    std::string scene;
    uint64_t seed = 1;
    StoreEntries store;
    std::vector<ScenarioGesture> timeline;
    long long frames = 0;
    std::vector<ScenarioCheckpoint> checkpoints;
    /// In frame order.
    std::vector<ScenarioPause> pauses;
    /// The local clock's reading as the run begins (local seconds); none: the device's clock.
    std::optional<int64_t> now;
    /// Whether the "While you were away" card may show.
    bool awayCard = false;
};

struct ScenarioResult {
    std::optional<Scenario> scenario;
    /// "file: /json/path: problem" when the scenario is absent.
    std::string error;
};

/// Parses and checks a scenario. `fileName` names the file in errors. Whether the scene exists is
/// the caller's check (it needs the project).
ScenarioResult ParseScenario(const std::string& text, const std::string& fileName);

/// The frame whose game time is `seconds` (at least the first).
long long FrameAtTime(double seconds);
/// How many input polls a drag or hold of `seconds` takes on the scripted pointer.
long long PathPolls(float seconds);

}  // namespace holdout
