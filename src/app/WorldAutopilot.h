// A bot that plays the world from wherever the save stands, through the scripted pointer only: it
// reads the game as a player reads the screen (what is carried, where trees, stations and unlock
// areas stand, what each area still asks) and drags the floating joystick round obstacles to the
// goal that matters most, re-decided a few times a second. It never calls the game to act.
// Its parts: AutopilotSurvey (what stands where, the walking map), AutopilotReader (what the screen
// says), AutopilotPlanner (the goal to take up), AutopilotSteering (the finger on the joystick).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/AutopilotPlanner.h"
#include "app/AutopilotReader.h"
#include "app/AutopilotSteering.h"
#include "app/AutopilotSurvey.h"

namespace holdout {

class AssetDatabase;
class Engine;
class ScriptedInputBackend;

class WorldAutopilot {
public:
    struct Settings {
        /// Stop, finished, once the level reaches this; 0 plays until nothing in the world is
        /// left locked.
        int untilLevel = 0;
        /// Game seconds without any progress (level, payments, items carried or made) after
        /// which the bot gives up as stuck.
        float patience = 150.f;
        /// Game seconds in one world after which, not yet finished, it counts as stuck.
        float timeLimit = 3600.f;
        /// Stop, finished, once this many worlds are finished; 0 plays on through every world of
        /// the list (the finished card's "Next world" is tapped while it shows).
        int untilWorlds = 0;
        /// Print every change of goal, with the game time, to standard output.
        bool narrate = false;
    };
    enum class Outcome { Playing, Finished, Stuck };

    /// `screen` is the size in pixels the pointer is laid out on.
    WorldAutopilot(ScriptedInputBackend& pointer, glm::vec2 screen, Engine& engine, AssetDatabase& assets,
                   Settings settings);
    // Its parts hold on to one another: it stays where it was made.
    WorldAutopilot(const WorldAutopilot&) = delete;
    WorldAutopilot& operator=(const WorldAutopilot&) = delete;

    /// Reads the game, decides, and queues the pointer's next step. Call once before every frame.
    void Tick();

    Outcome GetOutcome() const { return outcome_; }
    /// Why the run ended (finished, or where and why it is stuck); empty while playing.
    const std::string& Verdict() const { return verdict_; }
    /// One line per level reached with the game time it took, then the verdict.
    std::string Report() const;
    /// The goal being worked on, in words.
    const std::string& Doing() const { return doing_; }
    struct LevelTime {
        int level = 0;
        double gameSeconds = 0.0;
    };
    const std::vector<LevelTime>& Levels() const { return levels_; }
    struct WorldTime {
        int world = 0;
        double gameSeconds = 0.0;
    };
    /// The worlds finished during the run (or found finished), in order, with the game time.
    const std::vector<WorldTime>& Worlds() const { return worlds_; }

private:
    /// Looks at the world afresh: what stands where, and the walking map.
    void Survey();
    void Decide();
    /// The goal in hand has brought no progress for a while: its target or place is set aside
    /// for a while, so another is chosen.
    void GiveUpIfGettingNowhere();
    void CheckProgress();
    /// The screen says the world is finished: note it, and go on to the next world while one is
    /// offered and wanted. False when the run is over.
    bool WorldFinished(double now);
    /// Buys a bigger bag through the upgrade panel when the bag is full of what nothing takes
    /// and there is nothing else to do; true while busy with it (the finger is needed).
    bool Shop(double now);

    Engine& engine_;
    AssetDatabase& assets_;
    Settings settings_;

    AutopilotSurvey survey_;
    AutopilotReader reader_{survey_};
    AutopilotPlanner planner_{survey_, reader_};
    AutopilotSteering steering_;

    bool surveyed_ = false;
    double surveyedAt_ = 0.0;
    /// Game time of a survey asked for after a level change (walls drop once their clips end).
    double resurveyAt_ = -1.0;

    AutopilotGoal goal_;
    /// Game time the goal in hand was taken up.
    double goalSince_ = 0.0;
    double nextDecision_ = 0.0;
    std::string doing_;

    // Progress: a fingerprint of the state that matters and when it last changed.
    uint64_t progressMark_ = 0;
    bool hasProgressMark_ = false;
    double lastProgress_ = 0.0;
    int lastLevel_ = 0;
    std::vector<LevelTime> levels_;
    std::vector<WorldTime> worlds_;
    /// The scene being played (a new one is surveyed afresh) and the game time it began.
    std::string scene_;
    double worldSince_ = 0.0;
    /// The finished card offers the next world and the bot wants it: tap "Next world".
    bool goOn_ = false;
    // Shopping for a bigger bag: under way, the capacity before it, taps made, the next look.
    bool shopping_ = false;
    int capacityBefore_ = 0;
    int shopTaps_ = 0;
    double nextShop_ = 0.0;
    Outcome outcome_ = Outcome::Playing;
    std::string verdict_;
};

}  // namespace holdout
