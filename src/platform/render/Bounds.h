// Axis-aligned boxes (renderer world bounds, mesh bounds) and rays (camera picking).
#pragma once

#include <algorithm>
#include <glm/glm.hpp>

namespace holdout {

struct Bounds {
    glm::vec3 center{0.f};
    /// Half the size along each axis.
    glm::vec3 extents{0.f};

    Bounds() = default;
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        return Bounds((lo + hi) * 0.5f, hi - lo);
    }

    glm::vec3 Size() const { return extents * 2.f; }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    bool Contains(const glm::vec3& p) const {
        glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max()));
    }
    /// Corner i (0..7): bit 0 picks max x, bit 1 max y, bit 2 max z.
    glm::vec3 Corner(int i) const {
        return center + glm::vec3((i & 1) ? extents.x : -extents.x, (i & 2) ? extents.y : -extents.y,
                                  (i & 4) ? extents.z : -extents.z);
    }
    /// The world box around this local box carried by `m` (rotation and scale included).
    Bounds Transformed(const glm::mat4& m) const {
        glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.f));
        glm::mat3 a(m);
        glm::vec3 e(0.f);
        for (int col = 0; col < 3; ++col) e += glm::abs(a[col]) * extents[col];
        Bounds b;
        b.center = c;
        b.extents = e;
        return b;
    }
};

struct Ray {
    glm::vec3 origin{0.f};
    /// Unit length.
    glm::vec3 direction{0.f, 0.f, 1.f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace holdout
