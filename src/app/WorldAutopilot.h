// A bot that plays the world from wherever the save stands, through the scripted pointer only: it
// reads the game as a player reads the screen (what is carried, where trees, stations and unlock
// areas stand, what each area still asks) and drags the floating joystick round obstacles to the
// goal that matters most, re-decided a few times a second. It never calls the game to act.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/AutopilotMap.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Ref.h"

namespace holdout {

class AssetDatabase;
class BridgeGraphicHandler;
class Damagable;
class Engine;
class Factory;
class GameTaskUIHandler;
class Node;
class PlayerController;
class PlayerInventory;
class PlayerProvider;
class ScriptedInputBackend;
class ShelterResourceDemander;
class Unlocker_Base;
class AttackablesSpawner;
class Zombie;
class WorkerResourceStorage;
class WorldFinishedPanel;

class WorldAutopilot {
public:
    struct Settings {
        /// Stop, finished, once the level reaches this; 0 plays until nothing in the world is
        /// left locked.
        int untilLevel = 0;
        /// Game seconds without any progress (level, payments, items carried or made) after
        /// which the bot gives up as stuck.
        float patience = 150.f;
        /// Game seconds after which a world not yet finished counts as stuck.
        float timeLimit = 3600.f;
        /// Print every change of goal, with the game time, to standard output.
        bool narrate = false;
    };
    enum class Outcome { Playing, Finished, Stuck };

    /// `screen` is the size in pixels the pointer is laid out on.
    WorldAutopilot(ScriptedInputBackend& pointer, glm::vec2 screen, Engine& engine, AssetDatabase& assets,
                   Settings settings);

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

private:
    /// What the bot is working toward.
    struct Goal {
        enum class Kind { None, Harvest, Pay, Fill, Take, Lead, Collect, Build, Hunt } kind = Kind::None;
        Vec3 where{0.f};
        /// Within this ground distance the bot stops and stands.
        float arrive = 0.5f;
        Ref<Damagable> resource;
        Ref<Unlocker_Base> unlocker;
        Ref<Factory> factory;
        Ref<WorkerResourceStorage> storage;
        Ref<ShelterResourceDemander> shelter;
        Ref<BridgeGraphicHandler> bridge;
        std::string what;
        /// A fill that empties the bag of spare material (nothing else can be done with it full).
        bool unload = false;
        bool Same(const Goal& o) const;
    };
    struct Resource {
        Ref<Damagable> damagable;
        Ref<Node> node;
        std::string item;
        /// Game time before which it is not tried again (no route, or it yielded nothing).
        double shunnedUntil = 0.0;
    };
    struct FactorySite {
        Ref<Factory> factory;
        Ref<Node> fill;
        Ref<Node> product;
    };
    struct ShelterSite {
        Ref<ShelterResourceDemander> demander;
        Ref<Node> station;
    };

    /// Finds the world's trees, rocks, factories and unlock areas; lays the walking map.
    void Survey();
    void Decide();
    /// The goal in hand has brought no progress for a while: its target or place is set aside
    /// for a while, so another is chosen.
    void GiveUpIfGettingNowhere();
    void Steer();
    void CheckProgress();

    // ---- reading the screen ----
    int Carried(const std::string& item) const;
    int RoomLeft() const;
    /// What every open unlock area still asks, item by item, summed.
    void SumAsks();
    /// The items still asked of an open unlocker, or false when it takes nothing now.
    bool Asks(const Unlocker_Base& unlocker, std::vector<std::pair<std::string, int>>& out) const;
    /// What the shelter's level in force still asks, or false when it takes nothing now.
    bool Asks(const ShelterSite& shelter, std::vector<std::pair<std::string, int>>& out) const;
    bool FactoryUsable(const FactorySite& site) const;
    /// Of `item`: asked by the open areas but neither carried nor on the way from a factory.
    int StillNeeded(const std::string& item) const;

    // ---- choosing ----
    /// Standing at a pad or station that still takes or gives: stay.
    bool ChooseStay(Goal& goal);
    bool ChooseLead(Goal& goal);
    /// A paid bridge not yet built: stand at its build spot.
    bool ChooseBuild(Goal& goal);
    bool ChooseCollect(Goal& goal);
    bool ChooseFill(Goal& goal);
    /// The bag is (nearly) full and nothing else can be done: spare material goes into a factory.
    bool ChooseUnload(Goal& goal);
    bool ChooseTake(Goal& goal, bool waitForWork);
    bool ChoosePay(Goal& goal, bool partial);
    bool ChooseHarvest(Goal& goal);
    /// What only zombies give (meat) is wanted: close in on the nearest one, or wait at a spawner.
    bool ChooseHunt(Goal& goal);
    bool AtGoal(const Goal& goal) const;
    bool StayAt(const Goal& goal) const;

    // ---- the pointer ----
    void Hold(Vec3 direction, float strength);
    void LetGo();

    std::string Where() const;
    /// Why nothing gives `item` now, in words (empty when something does).
    std::string WhyNot(const std::string& item) const;
    static std::string PathOf(const Node* node);

    ScriptedInputBackend& pointer_;
    glm::vec2 screen_;
    Engine& engine_;
    AssetDatabase& assets_;
    Settings settings_;
    PlayerProvider* provider_ = nullptr;

    AutopilotMap map_;
    std::vector<Resource> resources_;
    std::vector<FactorySite> factories_;
    std::vector<Ref<Unlocker_Base>> unlockers_;
    std::vector<Ref<WorkerResourceStorage>> storages_;
    std::vector<ShelterSite> shelters_;
    std::vector<Ref<BridgeGraphicHandler>> bridges_;
    std::vector<Ref<GameTaskUIHandler>> taskPanels_;
    std::vector<Ref<AttackablesSpawner>> spawners_;
    /// The screen's "World finished" panel: once it shows, the world is done (a scene without one
    /// is done when nothing is left locked and the shelter asks for nothing more).
    Ref<WorldFinishedPanel> finishedPanel_;
    /// What zombies give when they fall.
    std::vector<std::string> zombieRewards_;
    /// Taps a reward button the task panel shows; true while busy with it (the finger is needed).
    bool TapReward();
    double nextTap_ = 0.0;
    int rewardsTapped_ = 0;
    bool surveyed_ = false;
    int surveyedLevel_ = -1;
    /// Game time of a survey asked for after a level change (walls drop once their clips end).
    double resurveyAt_ = -1.0;

    /// The shelter is fed only while no unlock area asks for items: the way on comes first.
    bool shelterInPlay_ = true;
    /// Summed over the open asks: item id and amount.
    std::vector<std::pair<std::string, int>> asked_;

    Goal goal_;
    /// Game time the goal in hand was taken up.
    double goalSince_ = 0.0;
    std::vector<Vec3> route_;
    size_t routeStep_ = 0;
    double nextDecision_ = 0.0;
    double nextRoute_ = 0.0;
    std::string doing_;
    /// Pads and stations no route led to, with the game time before which they are not tried again.
    std::vector<std::pair<Vec3, double>> shunnedSpots_;
    bool Shunned(const Vec3& spot) const;
    /// The last goal no route led to, and when.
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

    // Progress: a fingerprint of the state that matters and when it last changed.
    uint64_t progressMark_ = 0;
    bool hasProgressMark_ = false;
    double lastProgress_ = 0.0;
    int lastLevel_ = 0;
    std::vector<LevelTime> levels_;
    Outcome outcome_ = Outcome::Playing;
    std::string verdict_;
};

}  // namespace holdout
