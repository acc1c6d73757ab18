// How the autopilot chooses what to work toward: leading a freed survivor, building a paid bridge,
// staying at a pad that still takes or gives, feeding a factory, taking its products, collecting
// from a worker's storage, paying an unlock area or the shelter, harvesting, hunting zombies for
// what only they give, unloading spare material, in that order of worth. Places that led nowhere
// are set aside for a while so another is chosen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/AutopilotReader.h"
#include "app/AutopilotSurvey.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Ref.h"

namespace holdout {

/// What the bot is working toward.
struct AutopilotGoal {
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
    /// The goal in words, for the log and the verdict.
    std::string what;
    /// A fill that empties the bag of spare material (nothing else can be done with it full).
    bool unload = false;
    bool Same(const AutopilotGoal& o) const;
};

class AutopilotPlanner {
public:
    /// From a tree's or rock's centre: close enough for the swing to reach it (the player's scan
    /// sees 2.4 m ahead).
    static constexpr float kHarvestReach = 1.5f;

    /// Reads the asks summed last by `reader`; call after its SumAsks.
    AutopilotPlanner(AutopilotSurvey& survey, const AutopilotReader& reader)
        : survey_(survey), reader_(reader) {}

    /// The goal that matters most now, into `goal`; `current` is the goal in hand (kept while
    /// standing at it still pays). False when nothing is worth doing.
    bool Choose(const AutopilotGoal& current, AutopilotGoal& goal);
    /// Sets the goal's harvest target, or else its place, aside for `seconds` of game time.
    void SetAside(const AutopilotGoal& goal, double seconds);

private:
    /// Standing at a pad or station that still takes or gives: stay.
    bool ChooseStay(const AutopilotGoal& current, AutopilotGoal& goal);
    bool ChooseLead(AutopilotGoal& goal);
    /// A paid bridge not yet built: stand at its build spot.
    bool ChooseBuild(AutopilotGoal& goal);
    bool ChooseCollect(AutopilotGoal& goal);
    bool ChooseFill(AutopilotGoal& goal);
    /// The bag is (nearly) full and nothing else can be done: spare material goes into a factory.
    bool ChooseUnload(AutopilotGoal& goal);
    bool ChooseTake(AutopilotGoal& goal, bool waitForWork);
    bool ChoosePay(AutopilotGoal& goal, bool partial);
    bool ChooseHarvest(const AutopilotGoal& current, AutopilotGoal& goal);
    /// What only zombies give (meat) is wanted: close in on the nearest one, or wait at a spawner.
    bool ChooseHunt(AutopilotGoal& goal);
    bool AtGoal(const AutopilotGoal& goal) const;
    bool StayAt(const AutopilotGoal& goal) const;
    bool Shunned(const Vec3& spot) const;

    AutopilotSurvey& survey_;
    const AutopilotReader& reader_;
    /// Pads and stations no route led to, with the game time before which they are not tried again.
    std::vector<std::pair<Vec3, double>> shunnedSpots_;
};

}  // namespace holdout
