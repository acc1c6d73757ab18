// What a focus shot needs of the player: take the joystick away and give it back. The controller
// implements it, so the camera and the world reach the player without knowing its subsystem.
#pragma once

namespace holdout {

class IPlayerInputSwitch {
public:
    virtual ~IPlayerInputSwitch() = default;
    /// Gives the joystick back.
    virtual void GetInputOn() = 0;
    /// Takes the joystick away and stops the character at once.
    virtual void GetInputOff() = 0;
};

}  // namespace holdout
