// A fixture for stations, factories and the on-screen displays: the headless game on a yard
// holding the player, factory 1, the splash driver and the screen overlay. The save survives
// restarts; the player walks through the scripted pointer.
#pragma once

#include <string>

#include "core/Prefs.h"
#include "economy/Factory_WoodToPlank.h"
#include "feedback/SplashHandler.h"
#include "support/GameWorld.h"

namespace holdout::testing {

class EconomyWorld : public GameWorld {
protected:
    /// Factory 1 stands at (0, 0, 12) with its front to the player: its fill station is at
    /// (-2.6, 0, 9.8), its product station at (2.6, 0, 9.8).
    static constexpr Vec3 kFillSpot{-2.6f, 0.f, 9.8f};
    static constexpr Vec3 kProductSpot{2.6f, 0.f, 9.8f};
    static constexpr Vec3 kAway{0.f, 0.f, 2.f};

    void SetUp() override {
        GameWorld::SetUp();
        seed_ = 11;
        AddScene("EconomyWorld", SceneJson());
    }

    /// Starts the game on the yard; called again, restarts it on the same save.
    void Start() {
        const auto prepare = [this](Game&) {
            if (worker_) Prefs::SetBool("Factory_WoodToPlank_Worker1", true);
        };
        if (started_) {
            Restart(prepare);
        } else {
            GameWorld::Start("EconomyWorld", prepare);
            started_ = true;
        }
        if (HasFatalFailure()) return;
        ASSERT_NE(Player(), nullptr);
        ASSERT_NE(Factory(), nullptr);
    }
    /// The factory's worker has arrived (to be said before Start).
    void GiveFactoryItsWorker() { worker_ = true; }

    Factory_WoodToPlank* Factory() const { return Get<Factory_WoodToPlank>("Factory1"); }

    static std::string SceneJson() {
        return R"({ "nodes": [ )" + ManagersJson() + R"(,
    { "name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
      "components": [
        { "type": "BoxCollider", "size": [60, 1, 60] },
        { "type": "MeshRenderer", "mesh": {"shape": "box", "size": [60, 1, 60]}, "color": "#8fbf6a" } ] },
    { "template": "player/Player", "name": "Player", "position": [0, 0, 0] },
    { "template": "economy/Factory1", "name": "Factory1", "position": [0, 0, 12] },
    )" + CameraAndHudJson() +
               " ] }";
    }

private:
    bool worker_ = false;
    bool started_ = false;
};

}  // namespace holdout::testing
