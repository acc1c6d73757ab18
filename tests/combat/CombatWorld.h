// A fixture for harvesting: the headless game on a scene each test writes as JSON (the managers,
// the camera, the HUD and a ground are always there), with trees, rocks, bare field-of-view
// "eyes" and the player placed as the test needs.
#pragma once

#include <functional>
#include <string>

#include "support/GameWorld.h"

namespace holdout::testing {

class CombatWorld : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        seed_ = 7;
    }

    /// Starts the game on a scene of the managers, a ground and `nodes` (JSON node objects, comma
    /// separated), then runs one frame. `prepare` runs once the store is open (set stored keys there).
    void Load(const std::string& nodes, const std::function<void(Game&)>& prepare = {}) {
        AddScene("CombatWorld", R"({ "nodes": [ )" + ManagersJson() + ", " + CameraAndHudJson() + R"(,
            { "name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
              "components": [ { "type": "BoxCollider", "size": [60, 1, 60] } ] }, )" +
                                    nodes + "] }");
        Start("CombatWorld", prepare);
    }

    /// The player as the game carries it: the player template, whose rig raises the swing's
    /// events, with its inventory, field of view, detector, tool selector and harvesting state.
    static std::string PlayerJson(const std::string& position = "[0, 0, 0]") {
        return R"({ "template": "player/Player", "name": "Player", "position": )" + position + R"( })";
    }
};

}  // namespace holdout::testing
