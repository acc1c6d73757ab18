// A static triangle-mesh collider (ground, ramps, walls). It never joins a body: under a
// Rigidbody it still stands alone and just follows its node.
#pragma once

#include <cstdint>

#include "platform/physics/Collider.h"

namespace holdout {

class MeshCollider : public Collider {
public:
    /// Local-space vertices (before the node's scale) and triangle indices into them, three per
    /// triangle, wound so that cross(b - a, c - a) is the outward (for ground: upward) normal.
    /// Authored, or handed over by a mesh source through SetMesh.
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    /// Replaces the triangles; the shape is rebuilt at the next sync.
    void SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newIndices);
    /// Call after editing `vertices` or `indices` in place.
    void MarkMeshChanged() {
        ++meshVersion_;
        MarkChanged();
    }

    void AppendWorldTriangles(std::vector<glm::vec3>& outVertices,
                              std::vector<int>& outIndices) const override;
    static void Describe(Schema<MeshCollider>& s);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    glm::vec4 ShapeKey() const override {
        return glm::vec4(float(vertices.size()), float(indices.size()), float(meshVersion_), 0.f);
    }
    bool CanJoinBody() const override { return false; }

private:
    uint32_t meshVersion_ = 0;
};

}  // namespace holdout
