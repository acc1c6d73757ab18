// A fixture for pickups: the flight fixture's game and scene, plus flat ground with a
// navigation mesh and a collector ("Collector": a kinematic body with a player inventory, a
// pickup volume and a PickupManager), with capacity and carried count set by the test.
#pragma once

#include <string>

#include "core/PlayerMaxCapacity.h"
#include "core/PlayerResourceCount.h"
#include "feedback/SplashWorld.h"
#include "inventory/InventoryItemTypes.h"
#include "inventory/PlayerInventory.h"
#include "pickups/PickupManager.h"

namespace holdout::testing {

class PickupWorld : public SplashWorld {
protected:
    /// The collector absorbs touched pickups over `absorbSeconds` (0: at once).
    static std::string WorldNodes(float absorbSeconds) {
        return ",\n        " + ManagersJson() + R"(,
        { "name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
          "components": [ { "type": "BoxCollider", "size": [30, 1, 30] }, { "type": "NavMeshSurface" } ] },
        { "name": "Collector", "layer": "Player", "position": [-8, 0, -8],
          "components": [
            { "type": "Rigidbody", "isKinematic": true, "useGravity": false },
            { "type": "PlayerInventory" },
            { "type": "PickupManager", "pickupAbsorbDuration": )" +
               std::to_string(absorbSeconds) +
               R"(, "simpleTrigger": {"component": "Collector/Volume#SimpleTrigger"} } ],
          "children": [
            { "name": "Volume", "layer": "Player", "components": [
                { "type": "SphereCollider", "isTrigger": true, "radius": 0.8, "center": [0, 0.5, 0] },
                { "type": "SimpleTrigger" } ] } ] })";
    }
    void LoadWorld(float absorbSeconds = 0.25f) {
        Load(WorldNodes(absorbSeconds));
        PlayerMaxCapacity::SetValue(30);
        PlayerResourceCount::SetValue(0);
    }

    Node* Collector() const { return Root("Collector"); }
    PlayerInventory* Bag() const { return Collector()->GetComponent<PlayerInventory>(); }
    PickupManager* Manager() const { return Collector()->GetComponent<PickupManager>(); }
    ScriptableInventoryItem* Item(const std::string& key) const {
        return Asset<ScriptableInventoryItem>(key);
    }
};

}  // namespace holdout::testing
