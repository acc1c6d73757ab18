// A fixture that plays the authored test world (tests/support/TestWorld.json) in the headless
// game, the player walked through the scripted pointer.
#pragma once

#include "platform/input/Input.h"
#include "player/InputManager.h"
#include "player/InputProvider.h"
#include "player/Mover.h"
#include "player/PlayerSpeedHandler.h"
#include "support/GameWorld.h"

namespace holdout::testing {

class PlayerWorld : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        AddTestWorld();
        Start("TestWorld");
        if (HasFatalFailure()) return;
        ASSERT_NE(Player(), nullptr);
    }

    Mover* PlayerMover() const { return Player()->GetComponent<Mover>(); }
    PlayerSpeedHandler* Speed() const { return Player()->GetComponent<PlayerSpeedHandler>(); }
    InputManager* Joystick() const { return Asset<InputProvider>("player/InputProvider")->GetInputManager(); }
};

}  // namespace holdout::testing
