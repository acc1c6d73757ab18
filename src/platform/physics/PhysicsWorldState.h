// The frame structure every part of the physics world works on: the Bullet world, the records of
// live colliders and bodies, trigger bookkeeping and the scratch the queries reuse, with the small
// helpers the lifetime, registration, sync, step, trigger and query sources share.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Component;
class Node;
class Rigidbody;

namespace physics_detail {

/// Lets bodies collide by the layer matrix (the proxies' group/mask) and keeps the simulation
/// from pairing two objects that never move each other (static, kinematic, trigger).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        // A trigger keeps its pairs with whatever it may touch: they are the trigger pass's candidates.
        if (!oa->hasContactResponse() || !ob->hasContactResponse()) return true;
        return !(oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject());
    }
};

struct TriggerPair {
    uint64_t key = 0;
    Ref<Collider> a, b;
    /// The enter went out; only announced pairs get stays and exits.
    bool announced = false;
};

struct FoundPair {
    uint64_t key;
    ColliderRecord* a;
    ColliderRecord* b;
    bool operator<(const FoundPair& o) const { return key < o.key; }
};

struct PendingExit {
    uint64_t key;
    Ref<Collider> a, b;
};

/// A listener that was not enabled when its pair's enter went out: it hears the enter at the
/// first pass it is enabled in while the pair still touches, and no exit unless it heard that.
/// Compared by address only (never followed): the entry ends with its pair.
struct MissedEnter {
    uint64_t key;
    const Component* listener;
};

enum class TriggerEvent { Enter, Stay, Exit };

/// A trigger's narrow-phase test against one object as it came out last time. The test is a pure
/// function of the two shapes and poses, so while neither changed its answer is reused: most
/// trigger pairs (pads over the ground, stations beside walls, resting pickups) never move. Each
/// broad-phase pair names its test by index (held in the pair), checked against the two objects.
struct TouchMemo {
    const btCollisionObject* self = nullptr;
    const btCollisionObject* other = nullptr;
    btTransform selfPose, otherPose;
    uint32_t selfStamp = 0, otherStamp = 0;
    int touchedMask = 0;
    /// The trigger pass that last used it; one not used in a pass is freed.
    uint32_t pass = 0;
};

/// What a collider's shape and placement were built from (its record holds the same), in a
/// compact list in the order of the world's colliders: the look at every collider's fields for
/// hand edits reads this list and the colliders, never the records.
struct ColliderFields {
    const Collider* collider = nullptr;
    glm::vec4 key{0.f};
    glm::vec3 center{0.f};
    float friction = 0.f, bounciness = 0.f;
    bool trigger = false;
};

/// The field values a body was set up with (its record holds the same), listed like ColliderFields.
struct BodyFields {
    const Rigidbody* rb = nullptr;
    float mass = -1.f, drag = -1.f, angularDrag = -1.f;
    bool useGravity = true, isKinematic = false;
    int constraints = -1;
    bool neverSleep = false;
    float sleepThreshold = -1.f, sleepAngularThreshold = -1.f;
};

struct WorldState {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    /// Index for index with `colliders` and `bodies`.
    std::vector<ColliderFields> colliderFields;
    std::vector<BodyFields> bodyFields;
    uint32_t nextSerial = 1;
    /// Counts bodies joining and leaving the world (a collider's attached body may change).
    uint64_t bodyChanges = 0;
    bool syncing = false;
    float fixedDeltaTime = 0.02f;

    // What the next sync looks at. A sync touches only these: colliders whose node moved or
    // changed layer (their watchers queue them), colliders that came or whose body may have
    // changed (unresolved), bodies moved by hand, changed or with changed colliders, and bodies
    // whose broad-phase box lags the step's result. Hand edits of fields are found by a pass over
    // every record once a frame (the first query's sync) and at every step.
    std::vector<ColliderRecord*> unresolved;
    std::vector<ColliderRecord*> dirtyColliders;
    std::vector<BodyRecord*> dirtyBodies;
    std::vector<BodyRecord*> movers;
    std::vector<BodyRecord*> staleAabbs;
    uint64_t fieldsCheckedFrame = ~0ull;
    /// The body the step is writing back to its node: its own watcher and its compound's ignore it.
    const BodyRecord* writingBack = nullptr;
    /// Dynamic bodies that may be asleep (counted after each step): none, and moving colliders
    /// skip waking their surroundings.
    size_t sleepingBodies = 0;
    size_t triggerCount = 0;
    /// An empty shape a body wears while the collider whose shape it used is rebuilt or gone.
    btCompoundShape emptyShape{false, 0};

    // Trigger bookkeeping: pairs sorted by key.
    std::vector<TriggerPair> pairs;
    std::vector<TriggerPair> nextPairs;
    std::vector<FoundPair> found;
    std::vector<PendingExit> removalExits;
    std::vector<PendingExit> removalScratch;
    std::vector<TriggerPair> enters, stays, exits;
    std::vector<Component*> deliverScratch;
    std::vector<MissedEnter> missedEnters;
    bool dispatching = false;
    /// The tests of the pairs seen by the trigger passes (looked up only: the order of events
    /// never depends on them), and the free entries.
    std::vector<TouchMemo> touchMemo;
    std::vector<int> freeTouchMemos;
    uint32_t triggerPass = 0;
    uint32_t shapeStamps = 0;

    // Query scratch.
    uint32_t overlapSerial = 0;
    std::vector<ColliderRecord*> excluded;
    std::vector<btCollisionObject*> wakeScratch;
    std::vector<Collider*> overlapScratch;
};

constexpr float kFriction = 0.6f;
/// Rays and sweeps longer than this are cut to it (Bullet loses precision beyond).
constexpr float kMaxRayLength = 1e5f;

/// The key of a trigger pair: the two serials, lower first.
uint64_t PairKey(const ColliderRecord* a, const ColliderRecord* b);
bool KeyHas(uint64_t key, uint32_t serial);
/// The collision-matrix row of `layer` as a Bullet filter mask.
int LayerRow(const PhysicsSettings& s, int layer);
bool MaskHas(int mask, int layer);
/// Whether a query with this mask and trigger rule sees the collider (a destroyed collider counts
/// as absent at once, though it leaves the world only at the end of the frame).
bool Accept(const ColliderRecord* r, int mask, bool triggers);
/// The collider behind a Bullet object; a compound body names its child by index.
ColliderRecord* Resolve(const btCollisionObject* o, int childIndex);
/// Whether any collider behind the object passes Accept.
bool AcceptObject(const btCollisionObject* o, int mask, bool triggers);
btTransform NodePose(const Node* n);
/// The pose a collider's shape stands at: its node's, offset by the scaled centre.
btTransform ShapePose(const ColliderRecord& r);
/// Linear drag per second (v *= 1 - drag * dt per step) as Bullet's damping (v *= (1 - d)^dt).
float DragToDamping(float drag, float dt);
/// Takes a collider out of its body's shape; the body rebuilds at the next sync.
void RemoveChild(WorldState& s, BodyRecord& b, ColliderRecord* r);
/// Puts a record on the next sync's list (once).
void Queue(WorldState& s, ColliderRecord& r);
void Queue(WorldState& s, BodyRecord& b);
/// Takes a record off every list of the next sync (it is leaving the world).
void Unqueue(WorldState& s, ColliderRecord& r);
void Unqueue(WorldState& s, BodyRecord& b);

/// Collects the objects whose broad-phase boxes a box test reaches.
struct CandidateCallback : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* p) override {
        out->push_back(static_cast<btCollisionObject*>(p->m_clientObject));
        return true;
    }
};

/// Wakes the sleeping dynamic bodies whose boxes reach into [mn, mx]: a solid collider that moved
/// there, appeared or went may push them or have held them up.
void WakeBodiesIn(WorldState& s, const btVector3& mn, const btVector3& mx);
void WakeBodiesAround(WorldState& s, const btCollisionObject& o);
/// Refreshes the broad-phase boxes of the bodies the last step moved (queries and the trigger
/// pass need them exact; the next step refreshes those still awake itself).
void RefreshStaleAabbs(WorldState& s);

}  // namespace physics_detail
}  // namespace holdout
