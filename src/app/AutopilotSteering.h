// How the autopilot moves the player: through the scripted pointer only, it holds the floating
// joystick toward the next corner of a route across the walking map, stands by a harvest target
// (a short push turns the player to face it), closes spots it walked into and routes again, and
// lifts the finger to tap a reward the task panel offers or the finished card's "Next world".
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/AutopilotPlanner.h"
#include "platform/math/MathTypes.h"

namespace holdout {

class Engine;
class Node;
class ScriptedInputBackend;

class AutopilotSteering {
public:
    /// `screen` is the size in pixels the pointer is laid out on; `narrate` prints what goes
    /// wrong on the way.
    AutopilotSteering(ScriptedInputBackend& pointer, glm::vec2 screen, Engine& engine,
                      AutopilotSurvey& survey, const AutopilotReader& reader, AutopilotPlanner& planner,
                      bool narrate);

    /// A goal taken up: the route is found afresh; a harvest counts the target's hit points from now.
    void Begin(const AutopilotGoal& goal);
    /// The map was laid again: routes start afresh on it.
    void MapLaid();
    /// Forgets the route in hand.
    void ForgetRoute() { route_.clear(); }
    /// Queues the pointer's next step toward `goal`. A goal no route leads to, or a harvest target
    /// no swing lands on, is set aside with the planner and `goal` is cleared.
    void Steer(AutopilotGoal& goal);
    /// Taps a reward button the task panel shows; true while busy with it (the finger is needed).
    bool TapReward();
    /// Taps the first button showing under `node` (`what` names it in the log); true while busy
    /// with it (the finger is needed).
    bool TapButtonUnder(Node& node, const char* what);
    /// Puts the "While you were away" card away with its button, as a player does before playing
    /// on; true while it is busy with that.
    bool TapAwayCard();
    /// Lifts the finger once the pointer is idle.
    void LetGo();

    /// The last goal no route led to, in words, and the game time of it (negative: none yet).
    const std::string& Unreachable() const { return unreachable_; }
    double UnreachableAt() const { return unreachableAt_; }

private:
    void Hold(Vec3 direction, float strength);

    ScriptedInputBackend& pointer_;
    glm::vec2 screen_;
    Engine& engine_;
    AutopilotSurvey& survey_;
    const AutopilotReader& reader_;
    AutopilotPlanner& planner_;
    bool narrate_;

    std::vector<Vec3> route_;
    size_t routeStep_ = 0;
    double nextRoute_ = 0.0;
    double nextTap_ = 0.0;
    std::string unreachable_;
    double unreachableAt_ = -1.0;

    // The joystick: where the finger went down and whether it is down.
    glm::vec2 anchor_{0.f};
    bool pressed_ = false;
    /// While standing at a harvest goal: the target's hit points and when they last fell.
    float lastHP_ = 0.f;
    double lastHit_ = 0.0;
    /// Standing by the harvest target, and since when its hit points last fell (nudges aside).
    bool besideTarget_ = false;
    double lastHarm_ = 0.0;
    double nudgeUntil_ = 0.0;
    // Walking into something: where the player was and when.
    Vec3 lastSpot_{0.f};
    /// Spots closed on the map since it was laid.
    int closedSpots_ = 0;
    double lastSpotTime_ = 0.0;
};

}  // namespace holdout
