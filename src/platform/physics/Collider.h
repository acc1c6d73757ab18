// The base of every collision shape on a node: its trigger flag, its centre and the body it
// moves with. A collider with no Rigidbody on its node or an ancestor is static, but it follows
// its node whenever the node moves: zombies, workers and flying pickups are moved by transforms
// and agents and still touch triggers and block queries.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

class btCollisionShape;

namespace holdout {

class Rigidbody;
class PhysicsWorld;
template <class T>
class Schema;
namespace physics_detail {
struct ColliderRecord;
}

/// A collider is in the physics world while it is enabled on a node active in the hierarchy;
/// disabling it (or deactivating the node) removes it from the simulation and from every query.
class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    /// A trigger reports contacts through OnTriggerEnter/Stay/Exit instead of colliding.
    bool isTrigger = false;
    /// Offset of the shape from the node's origin, in the node's local space (scaled with it).
    glm::vec3 center{0.f};
    /// Surface material. Where two colliders touch, Bullet's combine rules apply: the contact's
    /// friction is the product of the two frictions, its restitution the product of the two
    /// bouncinesses (so a ball bounces only off a floor with some bounciness of its own, and a
    /// frictionless side slides on anything). Restitution acts only above Bullet's 0.2 m/s impact
    /// speed. A body with several solid colliders takes the first one's material for all of them.
    float friction = 0.6f;
    /// 0 (no bounce) .. 1 (keeps all of its speed).
    float bounciness = 0.f;

    bool IsTrigger() const { return isTrigger; }
    /// The body this collider moves with: the first live Rigidbody on its node or an ancestor, or null.
    Rigidbody* AttachedRigidbody() const;
    /// The layer of the collider's node, 0..31.
    int Layer() const;
    /// True while the collider takes part in the simulation and queries.
    bool InWorld() const { return record_ != nullptr; }
    /// Call after editing fields (this base's or the shape's) by hand: queries see the edit at
    /// once. Without it the edit arrives at the next frame's first query or the next step.
    void MarkChanged();

    /// Appends the shape as world-space triangles: boxes 12, spheres and capsules a coarse mesh,
    /// meshes their own triangles. Indices refer to `vertices` as it grows (existing entries are
    /// kept). Each triangle (a, b, c) faces out of the shape: cross(b - a, c - a) points outward.
    virtual void AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const = 0;
    /// Axis-aligned world bounds of the shape (from its triangles' corners for meshes).
    void WorldBounds(glm::vec3& min, glm::vec3& max) const;

    static void Describe(Schema<Collider>& s);

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The shape around its own origin, sized for a node of world scale `scale` (already made
    /// positive). The world places it at the node's pose offset by `center`.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const = 0;
    /// The authored size values packed together: a change rebuilds the shape at the next sync.
    virtual glm::vec4 ShapeKey() const = 0;
    /// Triangle meshes cannot move with a dynamic body; they always stand alone.
    virtual bool CanJoinBody() const { return true; }
    /// The shape's frame in the world: node pose, offset by the scaled centre, without scale.
    glm::mat4 ShapeFrame() const;
    /// The node's world scale with every axis made positive (and never zero).
    glm::vec3 PositiveScale() const;

private:
    friend class PhysicsWorld;
    physics_detail::ColliderRecord* record_ = nullptr;
};

}  // namespace holdout
