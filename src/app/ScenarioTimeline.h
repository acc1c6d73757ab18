// Plays a scenario's timeline through the scripted pointer: each gesture is queued just before
// the frame it starts in, scaled from the reference screen to the screen the game runs on.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "app/Scenario.h"

namespace holdout {

class ScriptedInputBackend;

class ScenarioTimeline {
public:
    ScenarioTimeline(std::vector<ScenarioGesture> gestures, ScriptedInputBackend& pointer, glm::vec2 screen);

    /// Queues the gestures that start in `frame`. Call before that frame runs.
    void BeforeFrame(long long frame);
    bool Done() const { return next_ >= gestures_.size(); }

private:
    glm::vec2 ToScreen(glm::vec2 reference) const;

    std::vector<ScenarioGesture> gestures_;
    ScriptedInputBackend& pointer_;
    glm::vec2 scale_;
    size_t next_ = 0;
};

}  // namespace holdout
