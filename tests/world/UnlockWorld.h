// A fixture for unlock areas and platforms: the headless game on a flat field holding the player,
// the Woodlot (its pad at (0, 0, 11.5)), the splash driver and the screen overlay. A test adds its
// own unlock areas as JSON before starting; the save survives restarts.
#pragma once

#include <string>
#include <vector>

#include "core/LevelNumber.h"
#include "core/Prefs.h"
#include "support/GameWorld.h"
#include "world/Platform.h"
#include "world/Unlocker_Platform.h"

namespace holdout::testing {

class UnlockWorld : public GameWorld {
protected:
    static constexpr Vec3 kWoodlotPad{0.f, 0.f, 11.5f};

    /// An unlock area of a platform at `position` with its data (a JSON object).
    static std::string Area(const std::string& name, const Vec3& position, const std::string& data) {
        return R"({ "template": "world/UnlockArea", "name": ")" + name + R"(", "position": [)" +
               std::to_string(position.x) + ", " + std::to_string(position.y) + ", " +
               std::to_string(position.z) + R"(], "overrides": { "Unlocker_Platform": { "data": )" + data +
               " } } }";
    }
    /// The field, the player at the origin, the Woodlot and the overlay, plus `extra` nodes.
    static std::string SceneJson(const std::string& extra) {
        return R"({ "nodes": [ )" + ManagersJson() + R"(,
    { "name": "Field", "layer": "Ground", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "size": [80, 1, 80] } ] },
    { "template": "player/Player", "name": "Player", "position": [0, 0, 0] },
    { "template": "world1/Woodlot", "name": "Woodlot", "position": [0, 0, 28] },
    )" + (extra.empty() ? std::string() : extra + ",\n") +
               CameraAndHudJson() + " ] }";
    }

    /// Starts on a scene with `extra` nodes; `prepare` sets stored keys before it loads.
    void StartWith(const std::string& extra, const std::function<void(Game&)>& prepare = {}) {
        AddScene("UnlockWorld", SceneJson(extra));
        Start("UnlockWorld", prepare);
        if (HasFatalFailure()) return;
        ASSERT_NE(Player(), nullptr);
    }

    Unlocker_Platform* Unlocker(const std::string& path) const { return Get<Unlocker_Platform>(path); }
    static int Provided(const std::string& key, const std::string& itemId) {
        return Prefs::GetInt("PA" + key + itemId);
    }
};

}  // namespace holdout::testing
