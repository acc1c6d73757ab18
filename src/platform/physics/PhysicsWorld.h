// The physics world of one engine: Bullet bodies for every live Rigidbody and Collider, the
// fixed step, the two-way sync with nodes, trigger contacts and the queries behind Physics.
//
// Each fixed step (Phase::PhysicsStep): colliders and kinematic bodies whose node moved are
// pushed to the simulation (a dynamic body whose node was moved by hand is teleported there),
// pending MovePosition/MoveRotation are applied, the world steps by Time::FixedDeltaTime(), and
// dynamic bodies write their pose back to their nodes.
//
// Triggers (Phase::AfterPhysicsStep): the overlaps of every trigger collider are confirmed by a
// narrow-phase test and diffed against the previous step's into enter, stay and exit.
// - A pair is reported once per overlap: enter in the first step it touches, stay in every later
//   step it still touches (not in the entering step), exit in the first step it does not.
// - Delivered as OnTriggerEnter/Stay/Exit(other) to every active-and-enabled component of each
//   side's node, and of the side's attached body's node when that is another node.
// - Trigger vs solid collider always counts, with or without bodies (colliders moved by their
//   transforms trigger too). Trigger vs trigger counts when either side has a Rigidbody
//   (kinematic included). Colliders of one node or of one body never pair with each other, and
//   layers the collision matrix keeps apart never touch.
// - Removing one side (disabling the collider, deactivating its node or an ancestor, disabling its
//   body's node) ends the pair with an exit, delivered after the next physics step like any other:
//   the surviving side always gets it; the removed side's node gets it too while still active
//   (a disabled collider on an active node). Destroying a collider ends its pairs silently: the
//   other side's references to it test absent from then on.
// - A listener (component) that is disabled when its pair's enter goes out hears that enter, in
//   place of a stay, at the first step it is enabled in while the pair still touches; one that
//   never heard the enter hears no exit either.
// - Order within a step: exits of removed colliders, exits, enters, stays.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"

class btCollisionShape;
class btConvexShape;
class btRigidBody;

namespace holdout {

class Engine;
class Collider;
class Node;
class Rigidbody;

namespace physics_detail {
struct ColliderRecord;
struct BodyRecord;
struct WorldState;
struct TriggerPair;
enum class TriggerEvent;
}  // namespace physics_detail

class PhysicsWorld {
public:
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the current engine, made on first use with the project's layers and collision
    /// matrix (defaults without an asset database). It lives as long as the engine (the engine's
    /// step systems own it).
    static PhysicsWorld& Instance();
    /// The current engine's world if one was made, else null.
    static PhysicsWorld* InstanceOrNull();

    /// Replaces gravity, layer names and the collision matrix; live bodies are refiltered.
    void Configure(const PhysicsSettings& settings);
    const PhysicsSettings& Settings() const { return settings_; }

    /// Brings moved colliders, changed shapes and body fields up to date now. Steps, trigger passes
    /// and queries sync by themselves, touching only what changed: colliders and bodies whose
    /// node moved (itself or an ancestor) or changed layer, that came or went, or that were marked
    /// (Collider::MarkChanged). Fields edited by hand without a mark are found by a look at every
    /// record at each step and at the first query of each frame, or by this call.
    void SyncTransforms();

    // ---- queries (see Physics.h for the rules) ----
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                 bool includeTriggers, RaycastHit* hit);
    void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                    bool includeTriggers, std::vector<RaycastHit>& out);
    bool BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                 const glm::quat& orientation, float maxDistance, int layerMask, bool includeTriggers,
                 RaycastHit* hit);
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    int layerMask, bool includeTriggers, RaycastHit* hit);
    /// Appends each overlapping collider once to `out`, at most `limit` of them: the search stops
    /// testing candidates once it has that many, so which ones come is the broad phase's order
    /// (no set order), and a smaller limit costs less.
    void OverlapSphere(const glm::vec3& center, float radius, int layerMask, bool includeTriggers,
                       std::vector<Collider*>& out, size_t limit = SIZE_MAX);
    void OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                    int layerMask, bool includeTriggers, std::vector<Collider*>& out,
                    size_t limit = SIZE_MAX);
    /// A buffer the non-allocating queries reuse (its capacity stays).
    std::vector<Collider*>& OverlapScratch();

    // ---- inspection ----
    size_t BodyCount() const;
    size_t ColliderCount() const;
    /// Trigger pairs touching after the last step.
    size_t TriggerPairCount() const;

    /// Runs one fixed step now (the engine does this in Phase::PhysicsStep).
    void Step(float deltaTime);
    /// Computes and delivers trigger contacts now (the engine does this in Phase::AfterPhysicsStep).
    void RunTriggers();

private:
    friend class Collider;
    friend class Rigidbody;
    explicit PhysicsWorld(Engine& engine);

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    /// Syncs what changed; with `checkFields` every record's fields are compared first.
    void Sync(bool checkFields);
    void SyncCollider(physics_detail::ColliderRecord& r);
    void SyncBody(physics_detail::BodyRecord& b);
    void RebuildBody(physics_detail::BodyRecord& b);
    /// The body a collider moves with: the first live Rigidbody on its node or an ancestor.
    static physics_detail::BodyRecord* FindBody(const physics_detail::ColliderRecord& r);
    /// Whether a record's fields differ from what its Bullet objects were built from.
    static bool FieldsDiffer(const physics_detail::ColliderRecord& r);
    static bool FieldsDiffer(const physics_detail::BodyRecord& b);
    /// Every live collider on `n` or below it.
    static void CollectColliders(const Node& n, std::vector<physics_detail::ColliderRecord*>& out);
    void ApplyBodyFields(physics_detail::BodyRecord& b);
    /// Places a body and its node at once (null: that part unchanged).
    void TeleportBody(physics_detail::BodyRecord& b, const glm::vec3* position, const glm::quat* rotation);
    /// The Bullet body, built now if it was not yet.
    btRigidBody* BuiltBody(physics_detail::BodyRecord& b);
    /// Syncs what changed (every record's fields too at a frame's first query) and refreshes the
    /// broad-phase boxes the last step left behind.
    void SyncForQuery();
    physics_detail::TriggerPair* FindPair(uint64_t key);
    void Deliver(physics_detail::TriggerEvent event, uint64_t key, Collider* a, Collider* b);
    void DeliverSide(physics_detail::TriggerEvent event, uint64_t key, Collider* self, Collider* other);
    bool Sweep(const btConvexShape& shape, const glm::vec3& center, const glm::quat& orientation,
               const glm::vec3& direction, float maxDistance, int layerMask, bool includeTriggers,
               RaycastHit* hit);
    void Overlap(btCollisionShape& shape, const glm::vec3& center, const glm::quat& orientation,
                 int layerMask, bool includeTriggers, std::vector<Collider*>& out, size_t limit);

    Engine* engine_;
    PhysicsSettings settings_;
    std::unique_ptr<physics_detail::WorldState> state_;
};

}  // namespace holdout
