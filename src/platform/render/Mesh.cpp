/*
 * Keeps a mesh's geometry and the data derived from it in step. Set, SetFlat and Clear each end in
 * MarkChanged, which takes a new version and recomputes the bounds. Code that edits through the
 * mutable vectors has to call it too, or a cache that compares versions keeps the old geometry.
 */
#include "platform/render/Mesh.h"

#include <atomic>

namespace holdout {
namespace {
// Ids and versions come from one counter so a (mesh, version) pair never repeats, even when a
// freed mesh's address is reused by a new one.
uint64_t NextStamp() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
}  // namespace

Mesh::Mesh() : id_(NextStamp()), version_(NextStamp()) {}

void Mesh::Set(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    MarkChanged();
}

void Mesh::SetFlat(const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& triangles,
                   const glm::vec4& color) {
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(triangles.size());
    indices_.reserve(triangles.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        // A triangle with an index past the end of the positions is dropped whole and the others
        // are still built: with 4 positions, (0, 1, 4) goes.
        if (triangles[t] >= positions.size() || triangles[t + 1] >= positions.size() ||
            triangles[t + 2] >= positions.size())
            continue;
        const glm::vec3& a = positions[triangles[t]];
        const glm::vec3& b = positions[triangles[t + 1]];
        const glm::vec3& c = positions[triangles[t + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // A triangle without area has no direction to normalise, so it takes straight up instead
        // of dividing by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
        for (const glm::vec3* p : {&a, &b, &c}) {
            indices_.push_back(static_cast<uint32_t>(vertices_.size()));
            vertices_.push_back(MeshVertex{*p, n, color, glm::vec2(p->x, p->z)});
        }
    }
    MarkChanged();
}

void Mesh::Clear() {
    vertices_.clear();
    indices_.clear();
    MarkChanged();
}

void Mesh::MarkChanged() {
    version_ = NextStamp();
    // The loop below needs a first vertex to start from; an empty mesh gets the default box.
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    glm::vec3 lo = vertices_[0].position, hi = lo;
    for (const auto& v : vertices_) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace holdout
