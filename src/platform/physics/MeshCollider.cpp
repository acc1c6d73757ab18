/*
 * Builds a Bullet triangle mesh, or world-space triangles, from the authored vertices and indices.
 * Both routes skip a triangle with an index out of range and ignore leftover indices at the end.
 * Changes to the arrays are noticed through a version counter that forms part of the shape key.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/authoring/Schema.h"
#include "platform/physics/PhysicsRecords.h"

namespace holdout {

namespace {
// Bullet's mesh shape only borrows its triangles; this one keeps them.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base is constructed before mesh_, so it reads the raw pointer while the parameter still
    // owns the mesh; the move comes afterwards.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

// Here t is the position of a triangle's first index; the caller must ensure that t + 2 is within
// idx.
bool ValidTriangle(const std::vector<glm::vec3>& v, const std::vector<int>& idx, size_t t) {
    for (size_t k = 0; k < 3; ++k)
        if (idx[t + k] < 0 || idx[t + k] >= static_cast<int>(v.size())) return false;
    return true;
}
}  // namespace

void MeshCollider::Describe(Schema<MeshCollider>& s) {
    s.Base<Collider>().Field("vertices", &MeshCollider::vertices).Field("indices", &MeshCollider::indices);
}

void MeshCollider::SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newIndices) {
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    // The version bump matters when the counts stay equal: swapping one mesh of 4 vertices and 6
    // indices for another leaves the rest of ShapeKey unchanged.
    MarkMeshChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    // Seven indices give triangles at 0 and 3; the seventh is left over.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (!ValidTriangle(vertices, indices, t)) continue;
        mesh->addTriangle(physics_detail::ToBt(vertices[indices[t]] * scale),
                          physics_detail::ToBt(vertices[indices[t + 1]] * scale),
                          physics_detail::ToBt(vertices[indices[t + 2]] * scale));
    }
    // An empty mesh, or one with no valid triangle, yields null, so whoever calls this must accept
    // having no shape.
    if (mesh->getNumTriangles() == 0) return nullptr;
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

void MeshCollider::AppendWorldTriangles(std::vector<glm::vec3>& outVertices,
                                        std::vector<int>& outIndices) const {
    const glm::mat4 frame = ShapeFrame();
    const glm::vec3 scale = PositiveScale();
    // Indices are shifted past what the caller already holds: with 8 vertices present, local index
    // 2 becomes 10. All vertices are appended, even unused ones, to keep that shift constant.
    const int base = static_cast<int>(outVertices.size());
    for (const auto& v : vertices) outVertices.push_back(glm::vec3(frame * glm::vec4(v * scale, 1.f)));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (!ValidTriangle(vertices, indices, t)) continue;
        for (size_t k = 0; k < 3; ++k) outIndices.push_back(base + indices[t + k]);
    }
}

}  // namespace holdout
