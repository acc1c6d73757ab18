// The world's bookkeeping for each live collider and body, shared by the physics sources only
// (game code never sees a Bullet type).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/scene/NodeWatcher.h"

namespace holdout {

class Collider;
class Rigidbody;
class Node;
class PhysicsWorld;

namespace physics_detail {

/// What a btCollisionObject's user index says its user pointer is.
enum ObjectKind : int { kKindNone = 0, kKindCollider = 1, kKindBody = 2 };

struct BodyRecord;
struct WorldState;

/// Watches its node: a move or layer change queues it for the next sync.
struct ColliderRecord final : NodeWatcher {
    void OnNodeChanged() override;

    PhysicsWorld* world = nullptr;
    WorldState* state = nullptr;
    Collider* collider = nullptr;
    Node* node = nullptr;
    /// Registration order: keeps trigger pairs and their callbacks in a stable order.
    uint32_t serial = 0;
    /// Position in the world's list of colliders.
    size_t index = 0;

    /// The body the collider moves with (null: static). Solid colliders join its compound shape;
    /// triggers and meshes stand alone and follow the node.
    BodyRecord* body = nullptr;
    bool inCompound = false;

    std::unique_ptr<btCollisionShape> shape;
    /// Set while the collider stands alone in the world.
    std::unique_ptr<btCollisionObject> object;

    // What the shape and placement were built from; a difference rebuilds them.
    bool needsBuild = true;
    uint64_t version = ~0ull;
    glm::vec3 scale{1.f};
    glm::vec4 key{0.f};
    glm::vec3 center{0.f};
    bool trigger = false;
    int layer = -1;
    float friction = 0.f, bounciness = 0.f;
    /// In the world's list of colliders to sync.
    bool queued = false;
    /// The overlap query that last reported it (each reports a collider once).
    uint32_t overlapMark = 0;
    /// Renewed (unique in the world) whenever the shape or the object is built again: a trigger
    /// test remembered with an older stamp is not trusted.
    uint32_t shapeStamp = 0;
    /// Collider::AttachedRigidbody's last answer, good while no node was re-parented and no body
    /// came or went since.
    Rigidbody* attachedRb = nullptr;
    uint64_t attachedParents = ~0ull, attachedBodies = ~0ull;
};

/// Watches its node: a move by hand queues it for the next sync (the step's own write-back does not).
struct BodyRecord final : NodeWatcher {
    void OnNodeChanged() override;

    PhysicsWorld* world = nullptr;
    WorldState* state = nullptr;
    Rigidbody* rb = nullptr;
    Node* node = nullptr;
    /// Null while the body's shape is its one collider's own (on the body's node, centred).
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    /// Position in the world's list of bodies.
    size_t index = 0;
    /// Compound children in child-index order.
    std::vector<ColliderRecord*> children;
    /// Every collider moving with this body (its children, and triggers and meshes that follow it).
    std::vector<ColliderRecord*> attached;
    bool needsRebuild = true;
    bool childPosesDirty = false;
    uint64_t version = ~0ull;

    // Field values the Bullet body was set up with.
    float mass = -1.f, drag = -1.f, angularDrag = -1.f;
    bool useGravity = true, isKinematic = false;
    int constraints = -1;
    bool neverSleep = false;
    float sleepThreshold = -1.f, sleepAngularThreshold = -1.f;
    /// In the world's list of bodies to sync / of bodies with a pending move / of bodies whose
    /// broad-phase box lags their pose.
    bool queued = false, moveQueued = false, aabbStale = false;

    bool hasMovePosition = false, hasMoveRotation = false;
    glm::vec3 movePosition{0.f};
    glm::quat moveRotation{1.f, 0.f, 0.f, 0.f};
    /// Kinematic bodies moved in this step write their node after it.
    bool movedThisStep = false;
    bool wasActive = true;
    /// Renewed whenever the body's shape changes (rebuilt, a child gone or moved in it).
    uint32_t shapeStamp = 0;
};

inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

}  // namespace physics_detail
}  // namespace holdout
