// A capsule collider: `height` end to end (caps included) along local axis `direction`
// (0 x, 1 y, 2 z), `radius` around it; scaled with the node.
#pragma once

#include "platform/physics/Collider.h"

namespace holdout {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    /// End to end, caps included; a height below twice the radius makes a sphere.
    float height = 2.f;
    /// Local axis the capsule runs along: 0 x, 1 y, 2 z.
    int direction = 1;

    /// Radius and half of the straight part in the world, after the node's scale.
    void WorldSize(float& worldRadius, float& halfLength) const;
    void AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;
    static void Describe(Schema<CapsuleCollider>& s);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    glm::vec4 ShapeKey() const override { return glm::vec4(radius, height, float(direction), 0.f); }

private:
    void SizeFor(const glm::vec3& scale, float& worldRadius, float& halfLength) const;
};

}  // namespace holdout
