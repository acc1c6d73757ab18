// What the autopilot found in the world it plays, as a player sees it on the screen: the trees and
// rocks, the factories with their pads, the unlock areas, storages, shelter stations, bridges, task
// panels and zombie spawners, and the walking map laid over the ground. Taken again whenever the
// ground may have changed (a level reached, a bridge built).
#pragma once

#include <string>
#include <vector>

#include "app/AutopilotMap.h"
#include "platform/scene/Ref.h"

namespace holdout {

class AttackablesSpawner;
class AwayEarningsPanel;
class BridgeGraphicHandler;
class Damagable;
class Factory;
class GameTaskUIHandler;
class Node;
class Scene;
class ShelterResourceDemander;
class Unlocker_Base;
class WorkerResourceStorage;
class WorldFinishedPanel;

struct AutopilotSurvey {
    /// The walker's radius on the map: the player's capsule and a little room.
    static constexpr float kClearance = 0.42f;

    /// A tree or rock and what it gives.
    struct Resource {
        Ref<Damagable> damagable;
        Ref<Node> node;
        std::string item;
        /// Game time before which it is not tried again (no route, or it yielded nothing).
        double shunnedUntil = 0.0;
    };
    /// A factory with the pad it is fed at and the pad its products come out on.
    struct FactorySite {
        Ref<Factory> factory;
        Ref<Node> fill;
        Ref<Node> product;
    };
    struct ShelterSite {
        Ref<ShelterResourceDemander> demander;
        Ref<Node> station;
    };

    /// Finds everything in the active scene afresh and lays the walking map.
    void Take(const Scene& scene);
    /// Lays the walking map again, opening the spots closed on it.
    void LayMap(const Scene& scene) { map.Build(scene, kClearance); }

    AutopilotMap map;
    std::vector<Resource> resources;
    std::vector<FactorySite> factories;
    std::vector<Ref<Unlocker_Base>> unlockers;
    std::vector<Ref<WorkerResourceStorage>> storages;
    std::vector<ShelterSite> shelters;
    /// Bridges paid for by an unlock area and built at a trigger spot.
    std::vector<Ref<BridgeGraphicHandler>> bridges;
    std::vector<Ref<GameTaskUIHandler>> taskPanels;
    std::vector<Ref<AttackablesSpawner>> spawners;
    /// The screen's "World finished" panel: once it shows, the world is done (a scene without one
    /// is done when nothing is left locked and the shelter asks for nothing more).
    Ref<WorldFinishedPanel> finishedPanel;
    /// The "While you were away" card, which a returning player puts away first.
    Ref<AwayEarningsPanel> awayPanel;
    /// What zombies give when they fall.
    std::vector<std::string> zombieRewards;
};

}  // namespace holdout
