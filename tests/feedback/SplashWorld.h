// A fixture for flights: the headless game on a small scene with the splash driver under a
// canvas, a world camera and whatever a test adds. Frames are 1/8 s unless a test says
// otherwise, so progress lands on exact quarters.
#pragma once

#include <string>

#include "feedback/SplashHandler.h"
#include "support/GameWorld.h"

namespace holdout::testing {

class SplashWorld : public GameWorld {
protected:
    static constexpr float kFrame = 0.125f;

    void SetUp() override {
        GameWorld::SetUp();
        seed_ = 7;
        frameTime_ = kFrame;
    }

    /// The nodes every flight test has; `extra` is a comma-led list of more nodes.
    static std::string BaseNodes() {
        return R"(
        { "name": "Canvas", "components": [
            { "type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [1080, 1920] } ],
          "children": [
            { "template": "feedback/SplashHandler", "name": "Splash", "overrides": { "SplashHandler": {
                  "mainCanvasRect": {"component": "Canvas#RectTransform"},
                  "worldCamera": {"component": "MainCamera#Camera"},
                  "uiCamera": {"component": "MainCamera#Camera"} } } } ] },
        { "name": "MainCamera", "tag": "MainCamera", "position": [0, 14, -10], "rotation": [54.5, 0, 0],
          "components": [{ "type": "Camera", "fieldOfView": 40 }] })";
    }
    /// Starts the game on a scene of the base nodes and `extra` (a comma-led list of nodes), then
    /// runs one frame.
    void Load(const std::string& extra = "") {
        AddScene("SplashWorld", "{ \"nodes\": [" + BaseNodes() + extra + "] }");
        Start("SplashWorld");
        if (HasFatalFailure()) return;
        ASSERT_NE(Handler(), nullptr);
    }

    SplashHandler* Handler() const { return SplashHandler::Instance.Get(); }
};

}  // namespace holdout::testing
