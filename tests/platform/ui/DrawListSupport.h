// Reading geometry back out of a draw list: triangle areas and what they cover.
#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/UIDrawList.h"

namespace holdout::testing {

// Corner k keeps its position in p[k] and its texture coordinate in uv[k], so weights worked out
// from the positions also apply to the texture coordinates.
struct Triangle {
    glm::vec2 p[3];
    glm::vec2 uv[3];
};

// Three indices make one triangle. Testing i + 2 against the size skips an incomplete tail and an
// empty list without unsigned underflow.
inline std::vector<Triangle> Triangles(const UIDrawList& list) {
    std::vector<Triangle> out;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            const UIVertex& v = list.vertices[list.indices[i + k]];
            t.p[k] = glm::vec2(v.position);
            t.uv[k] = v.uv;
        }
        out.push_back(t);
    }
    return out;
}

inline float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The absolute value makes winding irrelevant; overlapping triangles count twice when areas are
// summed.
inline float Area(const Triangle& t) {
    return std::abs(Cross(t.p[1] - t.p[0], t.p[2] - t.p[0])) * 0.5f;
}

/// The texture coordinate at `point` if a triangle covers it.
inline bool Covered(const std::vector<Triangle>& tris, glm::vec2 point, glm::vec2* uv = nullptr) {
    for (const Triangle& t : tris) {
        float d = Cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
        if (d == 0) continue;
        // Dividing by the signed d makes the weights positive inside for either winding. Points on
        // an edge count as covered.
        float a = Cross(t.p[1] - point, t.p[2] - point) / d;
        float b = Cross(t.p[2] - point, t.p[0] - point) / d;
        float c = 1.f - a - b;
        if (a >= 0 && b >= 0 && c >= 0) {
            if (uv) *uv = a * t.uv[0] + b * t.uv[1] + c * t.uv[2];
            return true;
        }
    }
    return false;
}

}  // namespace holdout::testing
