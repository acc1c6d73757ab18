#include "app/WalkAutopilot.h"

#include <cmath>
#include <vector>

#include "platform/input/ScriptedInputBackend.h"

namespace holdout {

WalkAutopilot::WalkAutopilot(ScriptedInputBackend& pointer, glm::vec2 screen)
    : pointer_(pointer), screen_(screen) {}

void WalkAutopilot::Tick() {
    if (!pointer_.IsIdle()) return;
    // The finger goes down low in the middle of the screen, pulls ahead, and circles the press
    // point twice at a tenth of the screen's width: the player walks two wide loops.
    const glm::vec2 start{screen_.x * 0.5f, screen_.y * 0.3f};
    const float radius = screen_.x * 0.1f;
    std::vector<glm::vec2> path{start};
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        float a = 6.2831853f * 2.f * static_cast<float>(i) / steps + (loops_ % 2 ? 3.14159265f : 0.f);
        path.push_back(start + radius * glm::vec2(std::sin(a), std::cos(a)));
    }
    pointer_.DragPath(std::move(path), 12.f);
    pointer_.Wait(1.5f);
    ++loops_;
}

}  // namespace holdout
