// A sphere collider of `radius`, scaled by the largest axis of the node's scale.
#pragma once

#include "platform/physics/Collider.h"

namespace holdout {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    /// The radius in the world, after the node's scale.
    float WorldRadius() const;
    void AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;
    static void Describe(Schema<SphereCollider>& s);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    glm::vec4 ShapeKey() const override { return glm::vec4(radius, 0.f, 0.f, 0.f); }
};

}  // namespace holdout
