// What a character controller exposes to the movement helpers: whether and where it walks, and how
// fast it turns and moves. Implemented by the player, worker and zombie controllers.
#pragma once

#include "platform/math/MathTypes.h"

namespace holdout {

class Node;

class Imover {
public:
    virtual ~Imover() = default;

    virtual bool CanMove() const = 0;
    virtual void SetCanMove(bool value) = 0;
    virtual bool IsMoving() const = 0;
    virtual void SetIsMoving(bool value) = 0;
    /// Unit length on the ground plane, or zero.
    virtual Vec3 MoveDirection() const = 0;
    virtual void SetMoveDirection(const Vec3& value) = 0;
    virtual float AngularSpeed() const = 0;
    virtual void SetAngularSpeed(float value) = 0;
    /// Units per second.
    virtual float LinearSpeed() const = 0;
    virtual void SetLinearSpeed(float value) = 0;
    /// The character's own node.
    virtual Node* Transform() const = 0;
};

}  // namespace holdout
