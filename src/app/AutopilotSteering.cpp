#include "app/AutopilotSteering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/Damagable.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "tasks/GameTaskUIHandler.h"
#include "ui/AwayEarningsPanel.h"

namespace holdout {
namespace {

/// Seconds of game time between routes while walking.
constexpr double kRouteEvery = 0.5;
/// From a tree's or rock's centre: still within the scan from where a route ends.
constexpr float kSwingSight = 2.2f;
/// Game seconds beside a harvest target without a swing landing before another is tried.
constexpr double kHarvestPatience = 8.0;

}  // namespace

AutopilotSteering::AutopilotSteering(ScriptedInputBackend& pointer, glm::vec2 screen, Engine& engine,
                                     AutopilotSurvey& survey, const AutopilotReader& reader,
                                     AutopilotPlanner& planner, bool narrate)
    : pointer_(pointer),
      screen_(screen),
      engine_(engine),
      survey_(survey),
      reader_(reader),
      planner_(planner),
      narrate_(narrate) {
    // The finger goes down in the lower middle of the screen, clear of the bars along the top.
    anchor_ = glm::vec2(screen_.x * 0.5f, screen_.y * 0.32f);
}

void AutopilotSteering::Begin(const AutopilotGoal& goal) {
    route_.clear();
    nextRoute_ = 0.0;
    if (goal.kind == AutopilotGoal::Kind::Harvest) {
        lastHP_ = goal.resource ? goal.resource->CurrentHP() : 0.f;
        lastHit_ = Time::GameTimeAsDouble();
        besideTarget_ = false;
    }
}

void AutopilotSteering::MapLaid() {
    closedSpots_ = 0;
    route_.clear();
    nextRoute_ = 0.0;
}

void AutopilotSteering::Steer(AutopilotGoal& goal) {
    PlayerController* player = reader_.Player();
    const Vec3 at = player->GetNode()->Position();
    const double now = Time::GameTimeAsDouble();
    if (goal.kind == AutopilotGoal::Kind::None) {
        LetGo();
        return;
    }

    if (goal.kind == AutopilotGoal::Kind::Harvest) {
        Damagable* target = goal.resource.Get();
        if (!target) return LetGo();
        const Vec3 p = target->GetNode()->Position();
        const float d = Across(at, p);
        // The map keeps a margin round trees and rocks, so the open cell nearest the harvest spot
        // may lie a little farther out than arm's length; from the route's end the swing still
        // reaches within the scan.
        const bool routeDone =
            !route_.empty() && routeStep_ + 1 >= route_.size() && Across(at, route_.back()) < 0.35f;
        if (d <= AutopilotPlanner::kHarvestReach + 0.15f || (routeDone && d <= kSwingSight)) {
            // Standing by it: the swings come by themselves. If its hit points stop falling, the
            // player is not facing it: a short push toward it turns the player round.
            const float hp = target->CurrentHP();
            if (!besideTarget_) {
                besideTarget_ = true;
                lastHarm_ = now;
            }
            if (hp < lastHP_) {
                lastHP_ = hp;
                lastHit_ = now;
                lastHarm_ = now;
            }
            if (now - lastHarm_ > kHarvestPatience) {
                // Standing by it and no swing lands: try another for a while.
                planner_.SetAside(goal, 30.0);
                if (narrate_)
                    std::printf("autopilot: %8.2f s  no swing lands on %s; trying another\n", now,
                                AutopilotReader::PathOf(target->GetNode()).c_str());
                goal = AutopilotGoal{};
                route_.clear();
                return LetGo();
            }
            if (now < nudgeUntil_) {
                Hold(p - at, 0.35f);
                return;
            }
            if (now - lastHit_ > 2.0) {
                lastHit_ = now;
                nudgeUntil_ = now + 0.12;
                Hold(p - at, 0.35f);
                return;
            }
            LetGo();
            return;
        }
        besideTarget_ = false;
    } else if (Across(at, goal.where) <= goal.arrive) {
        LetGo();
        return;
    }

    // The game has the joystick (a camera shot, the shelter's show): wait with the finger up.
    if (!player->InputConnected()) {
        LetGo();
        lastSpot_ = at;
        lastSpotTime_ = now;
        return;
    }
    if (route_.empty() || now >= nextRoute_) {
        nextRoute_ = now + kRouteEvery;
        bool routed = survey_.map.Route(at, goal.where, route_);
        if (!routed && closedSpots_ > 0) {
            // The spots closed on the way may have walled the player in: start from a fresh map.
            closedSpots_ = 0;
            survey_.LayMap(engine_.Scenes().ActiveScene());
            routed = survey_.map.Route(at, goal.where, route_);
        }
        if (!routed) {
            route_.clear();
            char spot[64];
            std::snprintf(spot, sizeof spot, " (%.1f, %.1f)", goal.where.x, goal.where.z);
            unreachable_ = "no way from " + reader_.Where() + " to" + spot + " for " + goal.what;
            if (narrate_)
                std::printf("autopilot: %8.2f s  %s; the map has %d of %d cells open, here %s\n", now,
                            unreachable_.c_str(), survey_.map.OpenCells(), survey_.map.Cells(),
                            survey_.map.Open(at) ? "open" : "closed");
            unreachableAt_ = now;
            // No way there: a harvest target is given up for a while, anything else waits.
            planner_.SetAside(goal, goal.kind == AutopilotGoal::Kind::Harvest ? 20.0 : 10.0);
            goal = AutopilotGoal{};
            LetGo();
            return;
        }
        routeStep_ = 0;
    }
    while (routeStep_ + 1 < route_.size() && Across(at, route_[routeStep_]) < 0.35f) ++routeStep_;
    // The route may end at the open cell nearest the goal, short of it: the last steps are
    // straight on.
    const bool routeDone = routeStep_ + 1 >= route_.size() && Across(at, route_.back()) < 0.35f;
    const Vec3 next = routeDone ? goal.where : route_[routeStep_];
    const float toGoal = Across(at, goal.where);
    // Slow down on the last metres so the stop ramp ends on the spot.
    const float strength = std::clamp(toGoal / 2.f, 0.4f, 1.f);
    Hold(next - at, strength);

    // Walking into something the map did not know: close the spot and route again, lifting the
    // finger (a touch that began while the game held the player moves nothing until the next).
    if (Across(at, lastSpot_) > 0.4f) {
        lastSpot_ = at;
        lastSpotTime_ = now;
    } else if (now - lastSpotTime_ > 1.5) {
        Vec3 ahead = next - at;
        ahead.y = 0.f;
        const float l = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
        if (l > 1e-3f) {
            // Whatever stands there (a worker at its storage, a wall the map missed) is given a
            // wide berth.
            survey_.map.Close(at + ahead / l * 0.9f, 0.7f);
        }
        ++closedSpots_;
        lastSpotTime_ = now;
        route_.clear();
        LetGo();
    }
}

bool AutopilotSteering::TapReward() {
    if (Time::GameTimeAsDouble() < nextTap_) return false;
    for (const auto& panel : survey_.taskPanels) {
        if (!panel || !panel->rewardObject || !panel->rewardObject->ActiveInHierarchy()) continue;
        if (TapButtonUnder(*panel->rewardObject, "the reward")) return true;
    }
    return false;
}

bool AutopilotSteering::TapButtonUnder(Node& node, const char* what) {
    const double now = Time::GameTimeAsDouble();
    if (now < nextTap_) return false;
    std::vector<Button*> buttons;
    node.GetComponentsInChildren(buttons, false);
    for (Button* button : buttons) {
        auto* rect = button->GetComponent<RectTransform>();
        if (!button->IsInteractable() || !rect) continue;
        const Rect r = rect->ScreenRect();
        if (r.width <= 0.f || r.height <= 0.f) continue;
        // The finger comes off the joystick first.
        if (pressed_) {
            LetGo();
            return true;
        }
        if (!pointer_.IsIdle()) return true;
        pointer_.Tap(r.Center());
        nextTap_ = now + 1.0;
        if (narrate_)
            std::printf("autopilot: %8.2f s  tapping %s at (%.0f, %.0f)\n", now, what, r.Center().x, r.Center().y);
        return true;
    }
    return false;
}

bool AutopilotSteering::TapAwayCard() {
    const AwayEarningsPanel* card = survey_.awayPanel.Get();
    if (!card || !card->IsActive() || !card->content) return false;
    return TapButtonUnder(*card->content, "\"Collect\" on the card of what was made while away");
}

void AutopilotSteering::Hold(Vec3 direction, float strength) {
    direction.y = 0.f;
    const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    if (length < 1e-4f) return LetGo();
    // The joystick maps screen right to world +x and screen up to world +z; a drag no longer
    // than the largest radius leaves the floating centre where it went down.
    const float radius = 0.12f * std::min(screen_.x, screen_.y);
    const glm::vec2 to = anchor_ + glm::vec2(direction.x, direction.z) / length * (radius * 0.98f * strength);
    if (!pointer_.IsIdle()) return;
    if (!pressed_) {
        pointer_.Press(anchor_);
        pressed_ = true;
        return;
    }
    pointer_.MoveTo(to);
}

void AutopilotSteering::LetGo() {
    if (!pressed_ || !pointer_.IsIdle()) return;
    pointer_.Release();
    pressed_ = false;
}

}  // namespace holdout
