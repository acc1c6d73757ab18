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

// Walks from the collider's own node up through its parents and returns the nearest live Rigidbody
// that already has a record. Null means no body is above it, so SyncCollider gives the collider a
// static object of its own.
BodyRecord* PhysicsWorld::FindBody(const ColliderRecord& r) {
    for (const Node* n = r.node; n; n = n->Parent())
        for (const auto& c : n->Components()) {
            if (c->IsDestroyed()) continue;
            if (auto* rb = ComponentCast<Rigidbody>(c.get()); rb && rb->record_) return rb->record_;
        }
    return nullptr;
}

// Exact comparison of the live component with the values copied at its last build. Layer, scale
// and pose are not covered here: SyncCollider checks those itself.
bool PhysicsWorld::FieldsDiffer(const ColliderRecord& r) {
    const Collider& c = *r.collider;
    return c.ShapeKey() != r.key || c.isTrigger != r.trigger || c.center != r.center ||
           c.friction != r.friction || c.bounciness != r.bounciness;
}

// Covers fields of two costs: SyncBody answers a changed mass or isKinematic with a full rebuild,
// and the rest with ApplyBodyFields alone.
bool PhysicsWorld::FieldsDiffer(const BodyRecord& b) {
    const Rigidbody& rb = *b.rb;
    return rb.isKinematic != b.isKinematic || rb.mass != b.mass || rb.useGravity != b.useGravity ||
           rb.drag != b.drag || rb.angularDrag != b.angularDrag || rb.constraints != b.constraints ||
           rb.neverSleep != b.neverSleep || rb.sleepThreshold != b.sleepThreshold ||
           rb.sleepAngularThreshold != b.sleepAngularThreshold;
}

// Unlike SyncForQuery, this compares the fields on each call, even when the frame was already
// checked.
void PhysicsWorld::SyncTransforms() {
    Sync(true);
    RefreshStaleAabbs(*state_);
}

// Works in a fixed order: owners of colliders, changed fields, colliders, then bodies. The syncing
// flag makes a nested call return at once, so code reached from here can't restart the lists being
// walked.
void PhysicsWorld::Sync(bool checkFields) {
    auto& s = *state_;
    if (s.syncing) return;
    s.syncing = true;

    // Which body each new collider moves with, and each whose body may have changed.
    for (size_t i = 0; i < s.unresolved.size(); ++i) {
        ColliderRecord& r = *s.unresolved[i];
        BodyRecord* b = FindBody(r);
        if (b == r.body) continue;
        // The collider leaves its old body completely before r.body is overwritten, as that
        // pointer is the only way from here to the lists that still name it.
        if (r.body) {
            if (r.inCompound) RemoveChild(s, *r.body, &r);
            std::erase(r.body->attached, &r);
        }
        r.body = b;
        if (b) b->attached.push_back(&r);
        // Needed although no field changed: the shape has to move between a body and an object of
        // its own, or from one body to another.
        r.needsBuild = true;
        Queue(s, r);
    }
    s.unresolved.clear();

    // Hand edits of fields: every collider and body is compared with what it was built from.
    if (checkFields) {
        // SyncForQuery reads this to skip the comparison for later queries of the same frame.
        s.fieldsCheckedFrame = engine_->GetClock().frameCount;
        // colliderFields[i] describes colliders[i], and bodyFields and bodies pair up the same way
        // below. The two arrays must keep the same order, or a change would queue the wrong
        // record.
        for (size_t i = 0; i < s.colliderFields.size(); ++i) {
            const ColliderFields& f = s.colliderFields[i];
            const Collider& c = *f.collider;
            if (c.ShapeKey() != f.key || c.isTrigger != f.trigger || c.center != f.center ||
                c.friction != f.friction || c.bounciness != f.bounciness)
                Queue(s, *s.colliders[i]);
        }
        for (size_t i = 0; i < s.bodyFields.size(); ++i) {
            const BodyFields& f = s.bodyFields[i];
            const Rigidbody& rb = *f.rb;
            if (rb.isKinematic != f.isKinematic || rb.mass != f.mass || rb.useGravity != f.useGravity ||
                rb.drag != f.drag || rb.angularDrag != f.angularDrag || rb.constraints != f.constraints ||
                rb.neverSleep != f.neverSleep || rb.sleepThreshold != f.sleepThreshold ||
                rb.sleepAngularThreshold != f.sleepAngularThreshold)
                Queue(s, *s.bodies[i]);
        }
    }

    // A collider synced here can queue its body, which the loop after this one then handles within
    // the same Sync.
    for (size_t i = 0; i < s.dirtyColliders.size(); ++i) SyncCollider(*s.dirtyColliders[i]);
    s.dirtyColliders.clear();
    // Bodies last: the colliders above may have changed their shapes.
    for (size_t i = 0; i < s.dirtyBodies.size(); ++i) SyncBody(*s.dirtyBodies[i]);
    s.dirtyBodies.clear();
    s.syncing = false;
}

void PhysicsWorld::SyncCollider(ColliderRecord& r) {
    auto& s = *state_;
    auto& world = s.world;
    r.queued = false;
    Collider* c = r.collider;
    const uint64_t version = r.node->TransformVersion();
    const bool moved = version != r.version;
    const int layer = r.node->Layer();
    if (layer != r.layer || FieldsDiffer(r)) r.needsBuild = true;
    // Scale is compared only when the node's version changed. A plain move or turn keeps the shape
    // and takes the cheaper path at the end.
    if (moved && c->PositiveScale() != r.scale) r.needsBuild = true;
    // A trigger never becomes part of its body's shape: it keeps its own object even when r.body
    // is set, because the trigger pass looks for such objects.
    const bool joins = r.body && !c->isTrigger && c->CanJoinBody();
    if (joins != r.inCompound) r.needsBuild = true;

    if (r.needsBuild) {
        // r.trigger still holds the old kind here, as the new one is copied further down. A
        // trigger turned solid therefore lowers triggerCount here, say from 3 to 2, and doesn't
        // raise it again below.
        if (r.object) {
            if (!r.trigger) WakeBodiesAround(s, *r.object);
            if (r.trigger) --s.triggerCount;
            // The world keeps a plain pointer to the object, so it must be taken out before the
            // object is freed.
            world.removeCollisionObject(r.object.get());
            r.object.reset();
        }
        if (r.inCompound) RemoveChild(s, *r.body, &r);
        r.key = c->ShapeKey();
        r.trigger = c->isTrigger;
        r.center = c->center;
        r.friction = c->friction;
        r.bounciness = c->bounciness;
        r.layer = layer;
        r.scale = c->PositiveScale();
        r.version = version;
        // Must match the values just copied into the record, or the next field check would queue
        // this collider again.
        s.colliderFields[r.index] = {c, r.key, r.center, r.friction, r.bounciness, r.trigger};
        r.shape = c->BuildShape(r.scale);
        // Stamps come from one rising counter shared with the bodies. The trigger pass reuses an
        // earlier answer only while both stamps and poses are equal, so a new stamp forces a new
        // test.
        r.shapeStamp = ++s.shapeStamps;
        r.needsBuild = false;
        if (!r.shape) return;  // nothing to collide with (an empty mesh)
        r.shape->setUserPointer(&r);
        if (joins) {
            // The position in children matters: child i is bit i of the trigger pass's touched
            // mask, and child 0 gives the body its friction and bounciness.
            r.body->children.push_back(&r);
            r.body->needsRebuild = true;
            r.inCompound = true;
            Queue(s, *r.body);
            return;
        }
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(r.shape.get());
        o->setWorldTransform(ShapePose(r));
        o->setInterpolationWorldTransform(o->getWorldTransform());
        // The no-response flag is what NearPair skips on and what the trigger pass recognises a
        // trigger by.
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        o->setFriction(r.friction);
        o->setRestitution(r.bounciness);
        o->setUserPointer(&r);
        // Tells readers how to cast the user pointer: a ColliderRecord for this kind, a BodyRecord
        // for kKindBody.
        o->setUserIndex(kKindCollider);
        // Like Bullet's own static bodies: sleeping bodies resting on it are left alone by the
        // simulation (the sync wakes them when it moves, appears or goes).
        o->setActivationState(ISLAND_SLEEPING);
        // A trigger's broad-phase pairs are the trigger pass's candidates (it takes no part in
        // the simulation: no contact response).
        world.addCollisionObject(o.get(), int(1u << layer), LayerRow(settings_, layer));
        if (r.trigger) ++s.triggerCount;
        if (!r.trigger) WakeBodiesAround(s, *o);
        // Only ownership moves. The object's address stays the same, so the pointer given to the
        // world remains valid.
        r.object = std::move(o);
        return;
    }
    if (!moved) return;
    r.version = version;
    if (r.object) {
        btBroadphaseProxy* proxy = r.object->getBroadphaseHandle();
        // Copies, not references: updateSingleAabb below overwrites the proxy's box, and the old
        // one is still needed for waking.
        const btVector3 oldMin = proxy->m_aabbMin, oldMax = proxy->m_aabbMax;
        r.object->setWorldTransform(ShapePose(r));
        r.object->setInterpolationWorldTransform(r.object->getWorldTransform());
        world.updateSingleAabb(r.object.get());
        // Bodies where it was (left unsupported) and where it is now (pushed) wake up.
        if (!r.trigger && s.sleepingBodies > 0) {
            // One box spans both places. A collider moved from x 0..1 to x 5..6 searches 0..6, so
            // sleeping bodies in between are woken too.
            btVector3 mn = oldMin, mx = oldMax;
            mn.setMin(proxy->m_aabbMin);
            mx.setMax(proxy->m_aabbMax);
            WakeBodiesIn(s, mn, mx);
        }
    } else if (r.inCompound && r.node != r.body->node) {
        // Only for a collider on another node than the body's: one on the body's own node keeps
        // its relative pose, and SyncBody handles that node's moves.
        r.body->childPosesDirty = true;
        Queue(s, *r.body);
    }
}

void PhysicsWorld::SyncBody(BodyRecord& b) {
    auto& s = *state_;
    b.queued = false;
    Rigidbody* rb = b.rb;
    // These two decide the body's mass and inertia and whether it is simulated or moved by hand,
    // so a change goes through RebuildBody, which also applies the other fields.
    if (rb->isKinematic != b.isKinematic || rb->mass != b.mass) b.needsRebuild = true;
    if (b.needsRebuild) {
        RebuildBody(b);
        return;
    }
    if (FieldsDiffer(b)) ApplyBodyFields(b);
    btRigidBody& body = *b.body;
    if (b.childPosesDirty && b.compound) {
        // A child's move leaves the body's own pose as it was, so without a new stamp the trigger
        // pass would reuse its old answer.
        b.shapeStamp = ++s.shapeStamps;
        // Child poses are stored relative to the body. With no rotation, a body at x 10 and a
        // child at x 12 give a local x of 2.
        btTransform inv = NodePose(b.node).inverse();
        // Index i is the same child in both lists because RebuildBody fills the compound in
        // children order. The false puts off the bounds, which are recalculated once after the
        // loop.
        for (size_t i = 0; i < b.children.size(); ++i)
            b.compound->updateChildTransform(int(i), inv * ShapePose(*b.children[i]), false);
        b.compound->recalculateLocalAabb();
        if (!b.isKinematic) body.activate(true);
        if (b.inWorld) s.world.updateSingleAabb(&body);
    }
    b.childPosesDirty = false;
    const uint64_t version = b.node->TransformVersion();
    if (version != b.version) {
        // Someone moved the node: the body is placed there (velocity kept).
        btTransform t = NodePose(b.node);
        // Both poses are set, so the jump isn't read as motion. Step leaves the interpolation pose
        // of a moved kinematic body alone for the opposite effect.
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        if (!b.isKinematic) body.activate(true);
        if (b.inWorld) s.world.updateSingleAabb(&body);
        b.version = version;
    }
}

// Reuses an existing btRigidBody, which keeps its address, pose and velocities, and replaces its
// shape, mass and flags. It leaves the world first because Bullet takes the collision group and
// mask when a body is added.
void PhysicsWorld::RebuildBody(BodyRecord& b) {
    auto& s = *state_;
    Rigidbody* rb = b.rb;
    if (b.inWorld) {
        s.world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    b.shapeStamp = ++s.shapeStamps;
    const btTransform pose = NodePose(b.node);
    const btTransform inv = pose.inverse();
    // One collider on the body's own node, centred: the body wears its shape itself (Bullet's
    // step and every pair test are cheaper without a compound). Several, or an offset: a compound.
    const bool plain =
        b.children.size() == 1 && b.children[0]->node == b.node && b.children[0]->center == glm::vec3(0.f);
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    if (plain) {
        // Borrowed: the collider record owns the shape, and b.compound stays null.
        shape = b.children[0]->shape.get();
    } else {
        compound = std::make_unique<btCompoundShape>(false, int(b.children.size()));
        for (ColliderRecord* c : b.children) compound->addChildShape(inv * ShapePose(*c), c->shape.get());
        shape = compound.get();
    }
    // The body answers for all its colliders' layers at once: children on layers 2 and 5 give
    // group 4 | 32 = 36, and their layer rows are joined in the mask.
    int group = 0, mask = 0;
    for (ColliderRecord* c : b.children) {
        group |= int(1u << c->layer);
        mask |= LayerRow(settings_, c->layer);
    }
    // A body with no solid collider still falls; it just touches nothing.
    if (b.children.empty()) group = int(1u << b.node->Layer());

    const bool kinematic = rb->isKinematic;
    // Bullet treats a mass of zero as immovable, so a dynamic body with zero or negative mass gets
    // 0.0001 instead.
    const float mass = kinematic ? 0.f : std::max(rb->mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (!b.children.empty()) shape->calculateLocalInertia(mass, inertia);
        // Bullet reads a zero inertia component as an axis that can't turn, so each axis gets a
        // small floor. A body without colliders has no shape to compute from and gets a tenth of
        // its mass: 0.2 per axis for mass 2.
        inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f) * mass);
        if (b.children.empty()) inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
    }
    const bool fresh = !b.body;
    if (fresh) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kKindBody);
        // Velocities held by the component before the body existed are carried over.
        b.body->setLinearVelocity(ToBt(rb->velocity_));
        b.body->setAngularVelocity(ToBt(rb->angularVelocity_));
        b.version = b.node->TransformVersion();
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    // Only now may the old compound be freed: until setCollisionShape above, an existing body
    // still pointed at it.
    b.compound = std::move(compound);
    // The first solid collider's material is the body's.
    b.body->setFriction(b.children.empty() ? kFriction : b.children[0]->friction);
    b.body->setRestitution(b.children.empty() ? 0.f : b.children[0]->bounciness);
    // Setting a mass of zero makes Bullet mark the body static, so both flags are cleared before
    // the right one is chosen.
    int flags = b.body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    // Without this flag, addRigidBody would replace the gravity set by ApplyBodyFields with the
    // world's own.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->updateInertiaTensor();
    // Keeps the raw value, not the raised one. Otherwise a mass of 0 would differ from the stored
    // 0.0001 at each check and rebuild the body again and again.
    b.mass = rb->mass;
    b.isKinematic = kinematic;
    b.childPosesDirty = false;
    if (kinematic) {
        // Forced, because the ordinary setter doesn't leave DISABLE_DEACTIVATION once it is set,
        // which matters when a body turns dynamic again.
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->setDeactivationTime(0.f);
    }
    ApplyBodyFields(b);
    // A kinematic body with no solid collider moves nothing and nothing touches it: Bullet never
    // sees it (its triggers stand alone and follow its node; its moves are written at once).
    const bool detached = kinematic && b.children.empty();
    if (!detached) s.world.addRigidBody(b.body.get(), group, b.children.empty() ? 0 : mask);
    b.inWorld = !detached;
    b.needsRebuild = false;
    // Makes the next Step write a dynamic body's pose to its node even if it is asleep by then.
    b.wasActive = true;
}

void PhysicsWorld::ApplyBodyFields(BodyRecord& b) {
    Rigidbody* rb = b.rb;
    btRigidBody& body = *b.body;
    const float dt = state_->fixedDeltaTime;
    body.setGravity(rb->useGravity && !b.isKinematic ? ToBt(settings_.gravity) : btVector3(0, 0, 0));
    body.setDamping(DragToDamping(rb->drag, dt), DragToDamping(rb->angularDrag, dt));
    const int k = rb->constraints;
    // A factor of 0 cancels motion on that axis: freezing X and Z gives (0, 1, 0), leaving only
    // vertical movement.
    body.setLinearFactor(btVector3((k & kFreezePositionX) ? 0.f : 1.f, (k & kFreezePositionY) ? 0.f : 1.f,
                                   (k & kFreezePositionZ) ? 0.f : 1.f));
    body.setAngularFactor(btVector3((k & kFreezeRotationX) ? 0.f : 1.f, (k & kFreezeRotationY) ? 0.f : 1.f,
                                    (k & kFreezeRotationZ) ? 0.f : 1.f));
    body.setSleepingThresholds(std::max(rb->sleepThreshold, 0.f), std::max(rb->sleepAngularThreshold, 0.f));
    if (!b.isKinematic) {
        if (rb->neverSleep)
            body.forceActivationState(DISABLE_DEACTIVATION);
        else if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
        // Called only when a field changed: a sleeping body wakes to feel it (gravity back, an
        // axis freed).
        body.activate(true);
    }
    b.useGravity = rb->useGravity;
    b.drag = rb->drag;
    b.angularDrag = rb->angularDrag;
    b.constraints = rb->constraints;
    b.neverSleep = rb->neverSleep;
    b.sleepThreshold = rb->sleepThreshold;
    b.sleepAngularThreshold = rb->sleepAngularThreshold;
    // Sync compares against this copy, so leaving it stale would queue the body at each field
    // check. Mass and isKinematic come from the record, which is why RebuildBody stores them
    // before calling here.
    state_->bodyFields[b.index] = {rb,           b.mass,       b.drag,           b.angularDrag,
                                   b.useGravity, b.isKinematic, b.constraints,   b.neverSleep,
                                   b.sleepThreshold, b.sleepAngularThreshold};
}

// A null position or rotation leaves that part as it is. Node and body are both written, so they
// agree without waiting for a sync.
void PhysicsWorld::TeleportBody(BodyRecord& b, const glm::vec3* position, const glm::quat* rotation) {
    if (!b.body || b.needsRebuild) Sync(false);
    if (position) b.node->SetPosition(*position);
    if (rotation) b.node->SetRotation(*rotation);
    // Still possible after the call above: a Sync already under way returns without building
    // anything. The node has its new pose by then, and the body starts from it when built.
    if (!b.body) return;
    btTransform t = b.body->getWorldTransform();
    if (position) t.setOrigin(ToBt(*position));
    if (rotation) t.setRotation(ToBt(*rotation));
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    if (!b.isKinematic) b.body->activate(true);
    if (b.inWorld) state_->world.updateSingleAabb(b.body.get());
    // Read after the node was written, so the next SyncBody doesn't take this move for someone
    // else's and place the body again.
    b.version = b.node->TransformVersion();
}

void PhysicsWorld::SyncForQuery() {
    auto& s = *state_;
    // The first query of a frame compares all fields; later ones sync only what is queued. A field
    // edited by hand after that check waits for the next sync that compares fields.
    const bool newFrame = s.fieldsCheckedFrame != engine_->GetClock().frameCount;
    if (newFrame || !s.unresolved.empty() || !s.dirtyColliders.empty() || !s.dirtyBodies.empty())
        Sync(newFrame);
    if (!s.staleAabbs.empty()) RefreshStaleAabbs(s);
}

// Builds a pending body on demand. The result can be null when called from within a Sync, and the
// record keeps ownership of it.
btRigidBody* PhysicsWorld::BuiltBody(BodyRecord& b) {
    if (!b.body || b.needsRebuild) Sync(false);
    return b.body.get();
}

}  // namespace holdout
