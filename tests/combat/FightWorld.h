// A fixture for fights: the combat world's scene with a navigation mesh over its ground, zombies
// placed as the test needs, and helpers to find projectiles in flight and pickups on the ground.
#pragma once

#include <string>
#include <vector>

#include "combat/CombatWorld.h"
#include "combat/Projectile.h"
#include "pickups/ResourcePickup_TriggerAbsorb.h"
#include "platform/nav/NavMeshSurface.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieHPHandler.h"

namespace holdout::testing {

class FightWorld : public CombatWorld {
protected:
    /// The combat world with a navigation mesh built over its ground at the start, and `nodes`.
    void LoadFight(const std::string& nodes, const std::function<void(Game&)>& prepare = {}) {
        Load(R"({ "name": "Walkable", "components": [ { "type": "NavMeshSurface", "collectObjects": 0,
                   "layerMask": ["Ground", "Obstacle", "Damagable"] } ] })" +
                 (nodes.empty() ? std::string() : ", " + nodes),
             prepare);
    }
    /// A zombie of the game's template placed in the scene (not made by Create: it does not rise),
    /// with `overrides` on its Zombie, idle state and health.
    static std::string ZombieJson(const std::string& name, const std::string& position,
                                  const std::string& idle = "", const std::string& zombie = "",
                                  const std::string& health = "") {
        return R"({ "template": "zombies/Zombie", "name": ")" + name + R"(", "position": )" + position +
               R"(, "overrides": { "ZombieState_Idle": { "standUp": false, "patrolChance": 0 )" +
               (idle.empty() ? "" : ", " + idle) + R"( }, "Zombie": { )" + zombie +
               R"( }, "ZombieHPHandler": { )" + health + " } } }";
    }
    /// The player without a gun: zombies near it are left alone by it.
    static std::string UnarmedPlayerJson(const std::string& position) {
        return R"({ "template": "player/Player", "name": "Player", "position": )" + position +
               R"(, "overrides": { "PlayerGunSelector": { "defaultGun": [] } } })";
    }
    Zombie* ZombieAt(const std::string& name) const { return Get<Zombie>(name); }

    template <class T>
    std::vector<T*> Active() const {
        std::vector<T*> all;
        for (const auto& root : ActiveScene().Roots()) root->GetComponentsInChildren(all);
        return all;
    }
    std::vector<Projectile*> Flying() const {
        std::vector<Projectile*> out;
        for (Projectile* p : Active<Projectile>())
            if (p->hasFired) out.push_back(p);
        return out;
    }
    int ZombieCount() const { return static_cast<int>(Active<Zombie>().size()); }
};

}  // namespace holdout::testing
