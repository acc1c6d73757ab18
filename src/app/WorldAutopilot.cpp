#include "app/WorldAutopilot.h"

#include <algorithm>
#include <cstdio>

#include "core/LevelNumber.h"
#include "core/PlayerMaxCapacity.h"
#include "core/PlayerResourceCount.h"
#include "core/WorldNumber.h"
#include "economy/Factory.h"
#include "economy/ShelterResourceDemander.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "ui/WorldFinishedPanel.h"
#include "world/BridgeGraphicHandler.h"
#include "world/Unlocker_Base.h"

namespace holdout {
namespace {

/// Seconds of game time between decisions.
constexpr double kDecideEvery = 0.25;
/// Game seconds on one goal with no progress before its place is given up for a while.
constexpr double kGoalPatience = 30.0;
/// Game seconds after a survey before a goal no route leads to lays the map again.
constexpr double kResurveyAfterNoWay = 5.0;
/// Game seconds between two looks into the upgrade shop, and the taps one look may take.
constexpr double kShopEvery = 30.0;
constexpr int kShopTaps = 8;

// Fractions are cut off and minutes run on past 59: 125.9 gives "2:05" and 3725 gives "62:05".
std::string MinutesAndSeconds(double seconds) {
    char text[32];
    const int s = static_cast<int>(seconds);
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

}  // namespace

WorldAutopilot::WorldAutopilot(ScriptedInputBackend& pointer, glm::vec2 screen, Engine& engine,
                               AssetDatabase& assets, Settings settings)
    : engine_(engine),
      assets_(assets),
      settings_(settings),
      steering_(pointer, screen, engine, survey_, reader_, planner_, settings.narrate) {}

// ---- the loop ----

void WorldAutopilot::Tick() {
    if (outcome_ != Outcome::Playing) {
        steering_.LetGo();
        return;
    }
    const double now = Time::GameTimeAsDouble();
    if (const std::string scene(engine_.Scenes().ActiveScene().Name()); scene != scene_) {
        // The loading screen, then the next world: everything is new there.
        const bool first = scene_.empty();
        scene_ = scene;
        surveyed_ = false;
        resurveyAt_ = -1.0;
        goOn_ = false;
        goal_ = AutopilotGoal{};
        steering_.ForgetRoute();
        if (!first) steering_.LetGo();
        hasProgressMark_ = false;
        lastProgress_ = now;
        worldSince_ = now;
    }
    if (!reader_.FindPlayer(assets_)) return;

    const int level = LevelNumber::Value();
    if (levels_.empty()) {
        levels_.push_back({level, now});
        lastLevel_ = level;
    } else if (level != lastLevel_) {
        levels_.push_back({level, now});
        lastLevel_ = level;
        // Walls and grounds change as the unlock plays out: look again now and once it is over.
        surveyed_ = false;
        resurveyAt_ = now + 3.0;
    }
    if (resurveyAt_ >= 0.0 && now >= resurveyAt_) {
        resurveyAt_ = -1.0;
        surveyed_ = false;
    }
    if (!surveyed_) Survey();

    if (settings_.untilLevel > 0 && level >= settings_.untilLevel) {
        outcome_ = Outcome::Finished;
        verdict_ = "reached level " + std::to_string(level);
        steering_.LetGo();
        return;
    }

    if (now >= nextDecision_) {
        nextDecision_ = now + kDecideEvery;
        reader_.SumAsks();
        Decide();
        CheckProgress();
        if (outcome_ != Outcome::Playing) {
            steering_.LetGo();
            return;
        }
    }
    if (steering_.TapAwayCard()) return;
    if (steering_.TapReward()) return;
    if (Shop(now)) return;
    // A goal no route led to: the ground may have changed without a level change (a bridge
    // built), so the map is laid again, at most every few seconds.
    if (steering_.UnreachableAt() > surveyedAt_ + kResurveyAfterNoWay) surveyed_ = false;
    if (goOn_) {
        if (Node* next = survey_.finishedPanel ? survey_.finishedPanel->nextWorldButton.Get() : nullptr)
            steering_.TapButtonUnder(*next, "\"Next world\"");
        return;
    }
    steering_.Steer(goal_);
}

void WorldAutopilot::Survey() {
    surveyed_ = true;
    surveyedAt_ = Time::GameTimeAsDouble();
    survey_.Take(engine_.Scenes().ActiveScene());
    steering_.MapLaid();
}

void WorldAutopilot::GiveUpIfGettingNowhere() {
    const double now = Time::GameTimeAsDouble();
    if (goal_.kind == AutopilotGoal::Kind::None || now - std::max(goalSince_, lastProgress_) < kGoalPatience)
        return;
    switch (goal_.kind) {
        case AutopilotGoal::Kind::Harvest:
        case AutopilotGoal::Kind::Pay:
        case AutopilotGoal::Kind::Fill:
        case AutopilotGoal::Kind::Take:
        case AutopilotGoal::Kind::Collect:
        case AutopilotGoal::Kind::Build:
            planner_.SetAside(goal_, 30.0);
            break;
        default:
            // Leading a survivor and waiting for zombies have nothing else to turn to.
            return;
    }
    if (settings_.narrate)
        std::printf("autopilot: %8.2f s  getting nowhere %s; trying something else\n", now, doing_.c_str());
    goal_ = AutopilotGoal{};
    steering_.ForgetRoute();
}

void WorldAutopilot::Decide() {
    GiveUpIfGettingNowhere();
    AutopilotGoal goal;
    const bool chosen = planner_.Choose(goal_, goal);
    if (!chosen) goal = AutopilotGoal{};
    if (!goal.Same(goal_)) {
        // A bridge just built: new ground to walk on.
        if (goal_.kind == AutopilotGoal::Kind::Build && goal_.bridge && goal_.bridge->HasBridgeBuilt())
            resurveyAt_ = Time::GameTimeAsDouble() + 1.5;
        steering_.Begin(goal);
        goalSince_ = Time::GameTimeAsDouble();
    }
    const bool changed = !goal.Same(goal_) || (chosen ? goal.what : std::string("nothing to do")) != doing_;
    goal_ = goal;
    doing_ = chosen ? goal.what : std::string("nothing to do");
    if (settings_.narrate && changed)
        std::printf("autopilot: %8.2f s  %s, carrying %d of %d\n", Time::GameTimeAsDouble(), doing_.c_str(),
                    PlayerResourceCount::Value(), PlayerMaxCapacity::Value());
}

// ---- progress ----

void WorldAutopilot::CheckProgress() {
    const double now = Time::GameTimeAsDouble();
    // Everything a player would count as getting somewhere: the level, what the areas still ask,
    // what is carried for them, what the factories hold and have made.
    // A fingerprint: unsigned, so its products wrap instead of overflowing.
    uint64_t mark = static_cast<uint64_t>(LevelNumber::Value()) * 1000003u;
    for (const auto& [item, n] : reader_.Asked()) mark = mark * 31u + static_cast<uint64_t>(n);
    // Only what is carried toward a need counts: a player harvesting on and on beside a tree
    // gets nowhere.
    for (const char* item : {"Wood", "WoodPlank", "Stone", "ZombieMeat", "Cash"}) {
        const int carried = reader_.Carried(item);
        mark = mark * 37u +
               static_cast<uint64_t>(std::min(carried, std::max(0, reader_.StillNeeded(item) + carried)));
    }
    for (const AutopilotSurvey::FactorySite& site : survey_.factories)
        if (site.factory)
            mark = mark * 41u + static_cast<uint64_t>(site.factory->itemsCount) * 101u +
                   static_cast<uint64_t>(site.factory->proccessedCount);
    if (!hasProgressMark_ || mark != progressMark_) {
        hasProgressMark_ = true;
        progressMark_ = mark;
        lastProgress_ = now;
    }

    // The world is done when the screen says so.
    if (settings_.untilLevel <= 0 && survey_.finishedPanel) {
        if (survey_.finishedPanel->IsActive() && !WorldFinished(now)) return;
    } else if (settings_.untilLevel <= 0) {
        // Without that panel: when no unlock area anywhere is left locked
        bool anyLocked = false;
        for (const auto& u : survey_.unlockers)
            if (u && !u->Data().IsUnlocked()) anyLocked = true;
        // ... and the shelter has reached the end of its table.
        AutopilotReader::Amounts asks;
        for (const AutopilotSurvey::ShelterSite& shelter : survey_.shelters)
            if (shelter.demander && reader_.Asks(shelter, asks)) anyLocked = true;
        if (!anyLocked && !survey_.unlockers.empty()) {
            outcome_ = Outcome::Finished;
            verdict_ = "the world is finished: nothing is left locked and the shelter asks for nothing more";
            return;
        }
    }
    const bool late = now - worldSince_ >= settings_.timeLimit;
    if (now - lastProgress_ < settings_.patience && !late) return;
    outcome_ = Outcome::Stuck;
    std::string why;
    if (late) {
        why = "not finished within " + MinutesAndSeconds(settings_.timeLimit) + " while " + doing_;
    } else if (goal_.kind == AutopilotGoal::Kind::None) {
        // Say what is still locked and what it waits for.
        std::string waiting;
        for (const auto& u : survey_.unlockers) {
            if (!u || u->Data().IsUnlocked()) continue;
            const UnlockerData& data = u->Data();
            std::string line = AutopilotReader::PathOf(u->GetNode());
            if (LevelNumber::Value() < data.unlockLevel)
                line += " waits for level " + std::to_string(data.unlockLevel);
            else if (!u->GetNode()->ActiveInHierarchy())
                line += " is not out yet";
            else {
                AutopilotReader::Amounts asks;
                reader_.Asks(*u, asks);
                std::string list;
                for (const auto& [item, left] : asks) {
                    const std::string whyNot = reader_.WhyNot(item);
                    list += (list.empty() ? "" : ", ") + std::to_string(left) + " " + item +
                            (whyNot.empty() ? "" : " (" + whyNot + ")");
                }
                line += " asks " + list;
            }
            waiting += (waiting.empty() ? "" : "; ") + line;
        }
        for (const AutopilotSurvey::ShelterSite& shelter : survey_.shelters) {
            AutopilotReader::Amounts asks;
            if (!reader_.Asks(shelter, asks)) continue;
            std::string list;
            for (const auto& [item, left] : asks) {
                const std::string whyNot = reader_.WhyNot(item);
                list += (list.empty() ? "" : ", ") + std::to_string(left) + " " + item +
                        (whyNot.empty() ? "" : " (" + whyNot + ")");
            }
            waiting += (waiting.empty() ? "" : "; ") + AutopilotReader::PathOf(shelter.demander->GetNode()) +
                       " asks " + list;
        }
        why = "nothing left to do at level " + std::to_string(LevelNumber::Value()) +
              (waiting.empty() ? std::string() : ": " + waiting);
        if (steering_.UnreachableAt() >= 0.0 && now - steering_.UnreachableAt() < settings_.patience)
            why += "; " + steering_.Unreachable();
    } else {
        why = "no progress while " + goal_.what;
        if (steering_.UnreachableAt() >= 0.0 && now - steering_.UnreachableAt() < settings_.patience)
            why += "; " + steering_.Unreachable();
    }
    char head[96];
    std::snprintf(head, sizeof head, "no progress for %.0f s at %s: ", now - lastProgress_,
                  reader_.Where().c_str());
    verdict_ = head + why;
}

bool WorldAutopilot::Shop(double now) {
    if (!shopping_) {
        // A bag full of what nobody takes now, and nothing else to do: a bigger bag, as a player
        // with the cash for it would buy.
        if (goal_.kind != AutopilotGoal::Kind::None || reader_.RoomLeft() > 0 || now < nextShop_) return false;
        shopping_ = true;
        capacityBefore_ = PlayerMaxCapacity::Value();
        shopTaps_ = 0;
        nextShop_ = now + kShopEvery;
        if (settings_.narrate)
            std::printf("autopilot: %8.2f s  the bag is full and nothing takes it: shopping\n", now);
    }
    Node* hud = nullptr;
    for (const auto& root : engine_.Scenes().ActiveScene().Roots())
        if (root->Name() == "Hud") hud = root.get();
    Node* content = hud ? hud->Find("UpgradePanel/Content") : nullptr;
    const bool open = content && content->ActiveInHierarchy();
    const bool bought = PlayerMaxCapacity::Value() > capacityBefore_;
    Node* button = nullptr;
    const char* what = "";
    if (!open) {
        if (bought || shopTaps_ >= kShopTaps) {
            shopping_ = false;
            return false;
        }
        button = hud ? hud->Find("GamePlay/Content/Upgrades") : nullptr;
        what = "the upgrades";
    } else if (!bought && shopTaps_ < kShopTaps) {
        button = content->Find("Window/Capacity/Buy");
        what = "a bigger bag";
    } else {
        button = content->Find("Window/Close");
        what = "the upgrades' close";
    }
    if (!button) {
        shopping_ = false;
        return false;
    }
    if (steering_.TapButtonUnder(*button, what)) ++shopTaps_;
    return true;
}

bool WorldAutopilot::WorldFinished(double now) {
    const int world = WorldNumber::Value();
    if (worlds_.empty() || worlds_.back().world != world) worlds_.push_back({world, now});
    const bool wanted = settings_.untilWorlds <= 0 || static_cast<int>(worlds_.size()) < settings_.untilWorlds;
    if (wanted && survey_.finishedPanel->IsNextWorldOffered()) {
        // Waiting for the card's button and the loading screen is no lack of progress.
        if (!goOn_ && settings_.narrate)
            std::printf("autopilot: %8.2f s  world %d finished; on to the next world\n", now, world);
        goOn_ = true;
        lastProgress_ = now;
        return true;
    }
    outcome_ = Outcome::Finished;
    verdict_ = worlds_.size() > 1 ? "every world is finished: the screen says \"World finished\" in world " +
                                        std::to_string(world)
                                  : "the world is finished: the screen says \"World finished\"";
    return false;
}

std::string WorldAutopilot::Report() const {
    std::string out;
    char line[128];
    // Levels and worlds in the order they came: a world ends after its last level.
    size_t w = 0;
    auto worldLines = [&](double until) {
        for (; w < worlds_.size() && worlds_[w].gameSeconds <= until; ++w) {
            std::snprintf(line, sizeof line, "autopilot: world %d finished at %.1f s of game time (%s)\n",
                          worlds_[w].world, worlds_[w].gameSeconds, MinutesAndSeconds(worlds_[w].gameSeconds).c_str());
            out += line;
        }
    };
    for (const LevelTime& l : levels_) {
        worldLines(l.gameSeconds - 1e-9);
        std::snprintf(line, sizeof line, "autopilot: level %d at %.1f s of game time (%s)\n", l.level,
                      l.gameSeconds, MinutesAndSeconds(l.gameSeconds).c_str());
        out += line;
    }
    worldLines(1e300);
    std::snprintf(line, sizeof line, "autopilot: %s after %.1f s of game time (%s): ",
                  outcome_ == Outcome::Finished ? "finished"
                  : outcome_ == Outcome::Stuck  ? "stuck"
                                                : "stopped",
                  Time::GameTimeAsDouble(), MinutesAndSeconds(Time::GameTimeAsDouble()).c_str());
    out += line;
    out += verdict_.empty() ? "still " + doing_ : verdict_;
    out += "\n";
    return out;
}

}  // namespace holdout
