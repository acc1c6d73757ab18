// Bringing Bullet up to date with the nodes: shapes, placements, compounds and body fields.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace holdout {

using namespace physics_detail;

void PhysicsWorld::SyncTransforms() {
    auto& s = *state_;
    if (s.syncing) return;
    s.syncing = true;
    s.structureChanged = false;
    s.syncedStamp = Node::ChangeStamp();
    s.syncedFrame = engine_->GetClock().frameCount;
    auto& world = s.world;

    // Which body each collider moves with: every collider when bodies came or went, else the new ones.
    auto findBody = [](const ColliderRecord& r) -> BodyRecord* {
        for (const Node* n = r.node; n; n = n->Parent())
            for (const auto& c : n->Components()) {
                if (c->IsDestroyed()) continue;
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->record_) return rb->record_;
            }
        return nullptr;
    };
    auto resolve = [&](ColliderRecord& r) {
        BodyRecord* b = findBody(r);
        if (b == r.body) return;
        if (r.inCompound && r.body) RemoveChild(*r.body, &r);
        r.body = b;
        r.needsBuild = true;
    };
    if (s.bodiesChanged) {
        for (auto& r : s.colliders) resolve(*r);
        s.bodiesChanged = false;
    } else {
        for (ColliderRecord* r : s.unresolved) resolve(*r);
    }
    s.unresolved.clear();

    for (auto& up : s.colliders) {
        ColliderRecord& r = *up;
        Collider* c = r.collider;
        const uint64_t version = r.node->TransformVersion();
        const bool moved = version != r.version;
        const int layer = r.node->Layer();
        if (c->ShapeKey() != r.key || c->isTrigger != r.trigger || c->center != r.center || layer != r.layer)
            r.needsBuild = true;
        if (moved && c->PositiveScale() != r.scale) r.needsBuild = true;
        const bool joins = r.body && !c->isTrigger && c->CanJoinBody();
        if (joins != r.inCompound) r.needsBuild = true;

        if (r.needsBuild) {
            if (r.object) {
                if (!r.trigger) WakeBodiesAround(s, *r.object);
                world.removeCollisionObject(r.object.get());
                r.object.reset();
            }
            if (r.inCompound) RemoveChild(*r.body, &r);
            r.key = c->ShapeKey();
            r.trigger = c->isTrigger;
            r.center = c->center;
            r.layer = layer;
            r.scale = c->PositiveScale();
            r.version = version;
            r.shape = c->BuildShape(r.scale);
            r.needsBuild = false;
            if (!r.shape) continue;  // nothing to collide with (an empty mesh)
            r.shape->setUserPointer(&r);
            if (joins) {
                r.body->children.push_back(&r);
                r.body->needsRebuild = true;
                r.inCompound = true;
            } else {
                auto o = std::make_unique<btCollisionObject>();
                o->setCollisionShape(r.shape.get());
                o->setWorldTransform(ShapePose(r));
                o->setInterpolationWorldTransform(o->getWorldTransform());
                o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                     (r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
                o->setFriction(kFriction);
                o->setUserPointer(&r);
                o->setUserIndex(kKindCollider);
                // Like Bullet's own static bodies: sleeping bodies resting on it are left alone by
                // the simulation (the sync wakes them when it moves, appears or goes).
                o->setActivationState(ISLAND_SLEEPING);
                // Triggers take no part in the simulation's pairs; the trigger pass finds their overlaps.
                world.addCollisionObject(o.get(), int(1u << layer),
                                         r.trigger ? 0 : LayerRow(settings_, layer));
                if (!r.trigger) WakeBodiesAround(s, *o);
                r.object = std::move(o);
            }
            continue;
        }
        if (!moved) continue;
        r.version = version;
        if (r.object) {
            // Bodies where it was (left unsupported) and where it is now (pushed) wake up.
            if (!r.trigger) WakeBodiesAround(s, *r.object);
            r.object->setWorldTransform(ShapePose(r));
            r.object->setInterpolationWorldTransform(r.object->getWorldTransform());
            world.updateSingleAabb(r.object.get());
            if (!r.trigger) WakeBodiesAround(s, *r.object);
        } else if (r.inCompound && r.node != r.body->node) {
            r.body->childPosesDirty = true;
        }
    }

    for (auto& up : s.bodies) {
        BodyRecord& b = *up;
        Rigidbody* rb = b.rb;
        if (rb->isKinematic != b.isKinematic || rb->mass != b.mass) b.needsRebuild = true;
        if (b.needsRebuild) {
            RebuildBody(b);
            continue;
        }
        if (rb->useGravity != b.useGravity || rb->drag != b.drag || rb->angularDrag != b.angularDrag ||
            rb->constraints != b.constraints)
            ApplyBodyFields(b);
        btRigidBody& body = *b.body;
        if (b.childPosesDirty) {
            btTransform inv = NodePose(b.node).inverse();
            for (size_t i = 0; i < b.children.size(); ++i)
                b.compound->updateChildTransform(int(i), inv * ShapePose(*b.children[i]), false);
            b.compound->recalculateLocalAabb();
            b.childPosesDirty = false;
            if (!b.isKinematic) body.activate(true);
            world.updateSingleAabb(&body);
        }
        const uint64_t version = b.node->TransformVersion();
        if (version != b.version) {
            // Someone moved the node: the body is placed there (velocity kept).
            btTransform t = NodePose(b.node);
            body.setWorldTransform(t);
            body.setInterpolationWorldTransform(t);
            if (!b.isKinematic) body.activate(true);
            world.updateSingleAabb(&body);
            b.version = version;
        }
    }
    s.syncing = false;
}

void PhysicsWorld::RebuildBody(BodyRecord& b) {
    auto& s = *state_;
    Rigidbody* rb = b.rb;
    if (b.inWorld) {
        s.world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    const btTransform pose = NodePose(b.node);
    const btTransform inv = pose.inverse();
    auto compound = std::make_unique<btCompoundShape>(false, int(b.children.size()));
    int group = 0, mask = 0;
    for (ColliderRecord* c : b.children) {
        compound->addChildShape(inv * ShapePose(*c), c->shape.get());
        group |= int(1u << c->layer);
        mask |= LayerRow(settings_, c->layer);
    }
    // A body with no solid collider still falls; it just touches nothing.
    if (b.children.empty()) group = int(1u << b.node->Layer());

    const bool kinematic = rb->isKinematic;
    const float mass = kinematic ? 0.f : std::max(rb->mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (!b.children.empty()) compound->calculateLocalInertia(mass, inertia);
        inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f) * mass);
        if (b.children.empty()) inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
    }
    const bool fresh = !b.body;
    if (fresh) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = kFriction;
        info.m_linearSleepingThreshold = 0.05f;
        info.m_angularSleepingThreshold = 0.05f;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kKindBody);
        b.body->setLinearVelocity(ToBt(rb->velocity_));
        b.body->setAngularVelocity(ToBt(rb->angularVelocity_));
        b.version = b.node->TransformVersion();
    } else {
        b.body->setCollisionShape(compound.get());
        b.body->setMassProps(mass, inertia);
    }
    b.compound = std::move(compound);
    int flags = b.body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->updateInertiaTensor();
    b.mass = rb->mass;
    b.isKinematic = kinematic;
    b.childPosesDirty = false;
    ApplyBodyFields(b);
    if (kinematic) {
        b.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->setDeactivationTime(0.f);
    }
    s.world.addRigidBody(b.body.get(), group, b.children.empty() ? 0 : mask);
    b.inWorld = true;
    b.needsRebuild = false;
    b.wasActive = true;
}

void PhysicsWorld::ApplyBodyFields(BodyRecord& b) {
    Rigidbody* rb = b.rb;
    btRigidBody& body = *b.body;
    const float dt = state_->fixedDeltaTime;
    body.setGravity(rb->useGravity && !b.isKinematic ? ToBt(settings_.gravity) : btVector3(0, 0, 0));
    body.setDamping(DragToDamping(rb->drag, dt), DragToDamping(rb->angularDrag, dt));
    const int k = rb->constraints;
    body.setLinearFactor(btVector3((k & kFreezePositionX) ? 0.f : 1.f, (k & kFreezePositionY) ? 0.f : 1.f,
                                   (k & kFreezePositionZ) ? 0.f : 1.f));
    body.setAngularFactor(btVector3((k & kFreezeRotationX) ? 0.f : 1.f, (k & kFreezeRotationY) ? 0.f : 1.f,
                                    (k & kFreezeRotationZ) ? 0.f : 1.f));
    // Called only when a field changed: a sleeping body wakes to feel it (gravity back, an axis freed).
    if (!b.isKinematic) body.activate(true);
    b.useGravity = rb->useGravity;
    b.drag = rb->drag;
    b.angularDrag = rb->angularDrag;
    b.constraints = rb->constraints;
}

void PhysicsWorld::TeleportBody(BodyRecord& b, const glm::vec3* position, const glm::quat* rotation) {
    if (!b.body || b.needsRebuild) SyncTransforms();
    if (position) b.node->SetPosition(*position);
    if (rotation) b.node->SetRotation(*rotation);
    if (!b.body) return;
    btTransform t = b.body->getWorldTransform();
    if (position) t.setOrigin(ToBt(*position));
    if (rotation) t.setRotation(ToBt(*rotation));
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    if (!b.isKinematic) b.body->activate(true);
    state_->world.updateSingleAabb(b.body.get());
    b.version = b.node->TransformVersion();
}

void PhysicsWorld::SyncForQuery() {
    const auto& s = *state_;
    if (s.structureChanged || s.bodiesChanged || !s.unresolved.empty() ||
        s.syncedStamp != Node::ChangeStamp() || s.syncedFrame != engine_->GetClock().frameCount)
        SyncTransforms();
}

btRigidBody* PhysicsWorld::BuiltBody(BodyRecord& b) {
    if (!b.body || b.needsRebuild) SyncTransforms();
    return b.body.get();
}

}  // namespace holdout
