// A box collider: full edge lengths `size` in the node's local axes, scaled with the node.
#pragma once

#include "platform/physics/Collider.h"

namespace holdout {

class BoxCollider : public Collider {
public:
    /// Full edge lengths (not half extents), before the node's scale.
    glm::vec3 size{1.f};

    void AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;
    static void Describe(Schema<BoxCollider>& s);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    glm::vec4 ShapeKey() const override { return glm::vec4(size, 0.f); }
};

}  // namespace holdout
