// The fixed step: pending moves in, Bullet steps, dynamic poses out to their nodes.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

namespace holdout {

using namespace physics_detail;

void PhysicsWorld::Step(float deltaTime) {
    auto& s = *state_;
    if (deltaTime <= 0.f) return;
    s.fixedDeltaTime = deltaTime;
    SyncTransforms();

    for (auto& up : s.bodies) {
        BodyRecord& b = *up;
        if (!b.hasMovePosition && !b.hasMoveRotation) continue;
        btRigidBody& body = *b.body;
        btTransform t = body.getWorldTransform();
        if (b.hasMovePosition) t.setOrigin(ToBt(b.movePosition));
        if (b.hasMoveRotation) t.setRotation(ToBt(b.moveRotation));
        b.hasMovePosition = b.hasMoveRotation = false;
        body.setWorldTransform(t);
        // A kinematic body keeps its old interpolation pose: the step turns the difference
        // into the velocity that pushes what it sweeps through.
        if (!b.isKinematic) {
            body.setInterpolationWorldTransform(t);
            body.activate(true);
        }
        b.movedThisStep = true;
    }

    s.world.stepSimulation(deltaTime, 0, deltaTime);

    for (auto& up : s.bodies) {
        BodyRecord& b = *up;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        bool write = b.movedThisStep;
        if (!b.isKinematic) {
            const bool active = body.isActive();
            write = write || active || b.wasActive;
            b.wasActive = active;
        }
        b.movedThisStep = false;
        if (!write) continue;
        const btTransform& t = body.getWorldTransform();
        b.node->SetPositionAndRotation(ToGlm(t.getOrigin()), glm::normalize(ToGlm(t.getRotation())));
        b.version = b.node->TransformVersion();
        // Trigger tests and queries before the next step see where the body ended up.
        s.world.updateSingleAabb(&body);
    }
}

}  // namespace holdout
