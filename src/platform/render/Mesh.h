// A triangle mesh on the CPU: what procedural shapes, combined models and game-built meshes (the
// field-of-view cone) are made of. The renderer uploads it and re-uploads when its version moves,
// so a mesh works the same with or without a renderer.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Bounds.h"

namespace holdout {

struct MeshVertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    /// Multiplied with the material colour; white for single-colour shapes.
    glm::vec4 color{1.f};
    glm::vec2 uv{0.f};
};

/// Triangles are front-facing when they turn clockwise as seen from the front, so the face normal
/// cross(b - a, c - a) points outward in the world's left-handed frame.
class Mesh {
public:
    Mesh();

    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    size_t TriangleCount() const { return indices_.size() / 3; }
    /// Local bounds, recomputed with the geometry.
    const Bounds& GetBounds() const { return bounds_; }
    /// Changes whenever the geometry changes; unique across meshes, never 0.
    uint64_t Version() const { return version_; }
    /// Stable identity for caches (never reused within a run).
    uint64_t Id() const { return id_; }

    /// Replaces the geometry and recomputes the bounds.
    void Set(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
    /// Game-built meshes: positions and triangles; every triangle gets its own three vertices
    /// with the face normal, for the flat-shaded look.
    void SetFlat(const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& triangles,
                 const glm::vec4& color = glm::vec4(1.f));
    void Clear();
    /// Scratch access for builders; call MarkChanged afterwards.
    std::vector<MeshVertex>& MutableVertices() { return vertices_; }
    std::vector<uint32_t>& MutableIndices() { return indices_; }
    void MarkChanged();

private:
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    uint64_t id_ = 0;
    uint64_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace holdout
