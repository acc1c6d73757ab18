// The fixed step: pending moves in, Bullet steps, dynamic poses out to their nodes.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

namespace holdout {

using namespace physics_detail;

namespace {

// The step's narrow phase for one broad-phase pair. A pair with a trigger on either side moves
// nothing and nobody reads its contacts (the trigger pass runs its own test), so it is skipped.
void NearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->hasContactResponse() || !b->hasContactResponse()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

void PhysicsWorld::Step(float deltaTime) {
    auto& s = *state_;
    if (deltaTime <= 0.f) return;
    s.fixedDeltaTime = deltaTime;
    Sync(true);
    // Boxes the last step left behind: Bullet refreshes those of bodies still awake itself.
    for (BodyRecord* b : s.staleAabbs) {
        b->aabbStale = false;
        if (b->inWorld && !b->body->isActive()) s.world.updateSingleAabb(b->body.get());
    }
    s.staleAabbs.clear();

    for (BodyRecord* bp : s.movers) {
        BodyRecord& b = *bp;
        b.moveQueued = false;
        if (!b.hasMovePosition && !b.hasMoveRotation) continue;
        if (!b.body) continue;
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
        if (!b.inWorld) {
            // Outside the simulation (see RebuildBody): the node takes the move now.
            s.writingBack = &b;
            b.node->SetPositionAndRotation(ToGlm(t.getOrigin()), glm::normalize(ToGlm(t.getRotation())));
            s.writingBack = nullptr;
            b.version = b.node->TransformVersion();
            continue;
        }
        b.movedThisStep = true;
    }
    s.movers.clear();

    s.dispatcher.setNearCallback(NearPair);
    s.world.stepSimulation(deltaTime, 0, deltaTime);

    size_t sleeping = 0;
    for (auto& up : s.bodies) {
        BodyRecord& b = *up;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        bool write = b.movedThisStep;
        const bool active = body.isActive();
        if (!b.isKinematic) {
            write = write || active || b.wasActive;
            b.wasActive = active;
            if (!active) ++sleeping;
        }
        b.movedThisStep = false;
        if (!write) continue;
        const btTransform& t = body.getWorldTransform();
        // The node follows the body: its watchers (the body's own and its compound's) ignore it.
        s.writingBack = &b;
        b.node->SetPositionAndRotation(ToGlm(t.getOrigin()), glm::normalize(ToGlm(t.getRotation())));
        s.writingBack = nullptr;
        b.version = b.node->TransformVersion();
        // Queries and trigger tests before the next step see where the body ended up: its box is
        // refreshed when the first of them comes (a body that fell asleep now, at once, as the
        // next step will not).
        if (active) {
            if (!b.aabbStale) {
                b.aabbStale = true;
                s.staleAabbs.push_back(&b);
            }
        } else {
            s.world.updateSingleAabb(&body);
        }
    }
    s.sleepingBodies = sleeping;
}

}  // namespace holdout
