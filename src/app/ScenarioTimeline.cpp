/*
 * Hands a scenario's gestures to the scripted pointer as their frames come up; the cursor next_
 * passes once over the list, so a gesture listed behind one with a later frame waits for that one.
 */
#include "app/ScenarioTimeline.h"

#include "platform/input/ScriptedInputBackend.h"

namespace holdout {

ScenarioTimeline::ScenarioTimeline(std::vector<ScenarioGesture> gestures, ScriptedInputBackend& pointer,
                                   glm::vec2 screen)
    : gestures_(std::move(gestures)), pointer_(pointer), scale_(screen / kReferenceScreen) {}

glm::vec2 ScenarioTimeline::ToScreen(glm::vec2 reference) const {
    // Each axis scales on its own: on a 540 by 960 screen the reference point (540, 480) becomes
    // (270, 240).
    return reference * scale_;
}

void ScenarioTimeline::BeforeFrame(long long frame) {
    // Overdue gestures are taken too: a first call with frame 5 still queues those of frames 1 to
    // 4, in list order.
    while (next_ < gestures_.size() && gestures_[next_].frame <= frame) {
        const ScenarioGesture& g = gestures_[next_++];
        switch (g.kind) {
            case ScenarioGesture::Kind::Press:
                pointer_.Press(ToScreen(g.points[0]));
                break;
            case ScenarioGesture::Kind::Move:
                pointer_.MoveTo(ToScreen(g.points[0]));
                break;
            case ScenarioGesture::Kind::Release:
                pointer_.Release();
                break;
            case ScenarioGesture::Kind::Tap:
                pointer_.Tap(ToScreen(g.points[0]));
                break;
            case ScenarioGesture::Kind::Hold:
                pointer_.Hold(ToScreen(g.points[0]), g.seconds);
                break;
            case ScenarioGesture::Kind::Drag: {
                std::vector<glm::vec2> path;
                path.reserve(g.points.size());
                for (glm::vec2 p : g.points) path.push_back(ToScreen(p));
                pointer_.DragPath(std::move(path), g.seconds);
                break;
            }
        }
    }
}

}  // namespace holdout
