/*
 * Sizes a Bullet sphere and its navigation triangles from the absolute radius times the largest
 * scale axis, so a negative radius still gives a usable shape.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/authoring/Schema.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/ShapeTriangles.h"

namespace holdout {

void SphereCollider::Describe(Schema<SphereCollider>& s) {
    s.Base<Collider>().Field("radius", &SphereCollider::radius);
}

float SphereCollider::WorldRadius() const {
    glm::vec3 s = PositiveScale();
    return std::abs(radius) * std::max({s.x, s.y, s.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
    // The floor of 1e-4 keeps a zero radius or scale from giving Bullet a sphere of no size.
    return std::make_unique<btSphereShape>(
        std::max(std::abs(radius) * std::max({scale.x, scale.y, scale.z}), 1e-4f));
}

void SphereCollider::AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    physics_detail::AppendCapsuleTriangles(ShapeFrame(), WorldRadius(), 0.f, 1, vertices, indices);
}

}  // namespace holdout
