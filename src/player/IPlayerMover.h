// The player's mover adds the joystick strength that scales its linear speed.
#pragma once

#include "player/Imover.h"

namespace holdout {

class IPlayerMover : public Imover {
public:
    /// Joystick strength in [0, 1].
    virtual float NormalDragMagnitude() const = 0;
    virtual void SetNormalDragMagnitude(float value) = 0;
};

}  // namespace holdout
