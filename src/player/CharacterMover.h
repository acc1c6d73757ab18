// A mover that drives the physics body on its own node along a stored direction every frame.
#pragma once

#include "player/Mover.h"

namespace holdout {

class CharacterMover : public Mover {
public:
    /// Looked up on the same node on creation.
    Ref<Rigidbody> m_Rigidbody;
    /// Authored; not read by the movement itself.
    Ref<Node> movingBody;
    float linearSpeed = 0.f;
    Vec3 direction{0.f};
    bool canMove = false;

    float LinearSpeed() const { return linearSpeed; }
    void SetLinearSpeed(float value) { linearSpeed = value; }
    const Vec3& Direction() const { return direction; }
    void SetDirection(const Vec3& value) { direction = value; }
    bool CanMove() const { return canMove; }
    void SetCanMove(bool value) { canMove = value; }

    void OnCreate() override;
    void Update() override;

    static void Describe(Schema<CharacterMover>& s);
};

}  // namespace holdout
