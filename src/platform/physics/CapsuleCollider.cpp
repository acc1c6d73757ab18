/*
 * Works out a capsule's world dimensions and builds either a Bullet shape or triangles from them.
 * Both routes go through SizeFor, so they agree on radius and length for the same scale. Direction
 * is clamped to 0..2 wherever it is read, because it also indexes the scale vector.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/authoring/Schema.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/ShapeTriangles.h"

namespace holdout {

void CapsuleCollider::Describe(Schema<CapsuleCollider>& s) {
    s.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::SizeFor(const glm::vec3& scale, float& worldRadius, float& halfLength) const {
    const int axis = std::clamp(direction, 0, 2);
    // The larger cross-axis scale sets the radius, so the capsule stays round under uneven scale.
    // With the default fields and scale (1, 2, 3), radius is 0.5 * 3 = 1.5 and halfLength is 0.5 *
    // 2 * 2 - 1.5 = 0.5.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    worldRadius = std::max(std::abs(radius) * across, 1e-4f);
    halfLength = std::max(0.f, 0.5f * std::abs(height) * scale[axis] - worldRadius);
}

void CapsuleCollider::WorldSize(float& worldRadius, float& halfLength) const {
    SizeFor(PositiveScale(), worldRadius, halfLength);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
    float r, half;
    SizeFor(scale, r, half);
    switch (std::clamp(direction, 0, 2)) {
        case 0:
            // Bullet's capsule height is the distance between the cap centres, hence twice the
            // half length rather than the authored height.
            return std::make_unique<btCapsuleShapeX>(r, 2.f * half);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, 2.f * half);
        default:
            return std::make_unique<btCapsuleShape>(r, 2.f * half);
    }
}

void CapsuleCollider::AppendWorldTriangles(std::vector<glm::vec3>& vertices,
                                           std::vector<int>& indices) const {
    float r, half;
    WorldSize(r, half);
    physics_detail::AppendCapsuleTriangles(ShapeFrame(), r, half, std::clamp(direction, 0, 2), vertices,
                                           indices);
}

}  // namespace holdout
