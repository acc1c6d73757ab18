/*
 * Turns boxes and capsules into triangle lists, appended to vertex and index vectors that the
 * caller owns. Indices are offset by the vertices already present, so several shapes can share the
 * same vectors. Triangles wind counter-clockwise seen from outside, provided the frame does not
 * mirror. A capsule with zero half length comes out as a sphere.
 */
#include "platform/physics/ShapeTriangles.h"

#include <cmath>

namespace holdout::physics_detail {

namespace {
constexpr int kSegments = 8;   // around the axis
constexpr int kHalfRings = 2;  // from a pole to the equator
constexpr float kPi = 3.14159265358979323846f;

// With w = 1 the frame's translation applies; w is then dropped without a divide, so the matrix
// must be affine.
glm::vec3 Apply(const glm::mat4& m, const glm::vec3& p) {
    return glm::vec3(m * glm::vec4(p, 1.f));
}
}  // namespace

void AppendBoxTriangles(const glm::mat4& frame, const glm::vec3& half, std::vector<glm::vec3>& vertices,
                        std::vector<int>& indices) {
    const int base = static_cast<int>(vertices.size());
    // Bits 0, 1 and 2 of i pick the positive side on x, y and z, so corner 5 is (+x, -y, +z). The
    // corner lambda relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 p((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        vertices.push_back(Apply(frame, p));
    }
    // Takes u and v as the next two axes in cyclic order, so that u cross v points along +axis.
    // For example, corner(1, 1, 1, 0) sets the y and z bits and gives 6.
    auto corner = [](int axis, int side, int du, int dv) {
        int bits[3];
        bits[axis] = side;
        bits[(axis + 1) % 3] = du;
        bits[(axis + 2) % 3] = dv;
        return bits[0] | (bits[1] << 1) | (bits[2] << 2);
    };
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            // (u, v) walked counter-clockwise about the face normal +axis; reversed on the - side.
            int q[4] = {corner(axis, side, 0, 0), corner(axis, side, 1, 0), corner(axis, side, 1, 1),
                        corner(axis, side, 0, 1)};
            // For the x axis, the - side's 0, 2, 6, 4 becomes 0, 4, 6, 2, which faces -x.
            if (side == 0) std::swap(q[1], q[3]);
            for (int t : {q[0], q[1], q[2], q[0], q[2], q[3]}) indices.push_back(base + t);
        }
}

void AppendCapsuleTriangles(const glm::mat4& frame, float radius, float halfLength, int axis,
                            std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    // Built along +y, then turned onto the wanted axis by a proper rotation (keeps the winding).
    glm::mat4 turn(1.f);
    if (axis == 0)
        turn = glm::mat4(glm::vec4(0, -1, 0, 0), glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 1, 0),
                         glm::vec4(0, 0, 0, 1));
    if (axis == 2)
        turn = glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, -1, 0, 0),
                         glm::vec4(0, 0, 0, 1));
    const glm::mat4 m = frame * turn;
    const int base = static_cast<int>(vertices.size());

    // Rings from the top down: the upper cap ends at +halfLength, the lower starts at -halfLength
    // (a sphere shares one equator).
    std::vector<std::pair<float, float>> rings;  // (y, ring radius)
    // With radius 1 and half length 2, the upper rings lie at y = 2.707 and 2 with radii 0.707 and
    // 1; the lower loop mirrors them.
    for (int i = 1; i <= kHalfRings; ++i) {
        float phi = 0.5f * kPi * float(i) / kHalfRings;
        rings.emplace_back(halfLength + radius * std::cos(phi), radius * std::sin(phi));
    }
    for (int i = kHalfRings; i >= 1; --i) {
        // A second equator at the same height would add a band of zero-area triangles, so a sphere
        // has 3 rings and a capsule 4.
        if (i == kHalfRings && halfLength <= 0.f) continue;
        float phi = 0.5f * kPi * float(i) / kHalfRings;
        rings.emplace_back(-halfLength - radius * std::cos(phi), radius * std::sin(phi));
    }
    vertices.push_back(Apply(m, glm::vec3(0, halfLength + radius, 0)));
    for (auto [y, r] : rings)
        for (int j = 0; j < kSegments; ++j) {
            float a = 2.f * kPi * float(j) / kSegments;
            vertices.push_back(Apply(m, glm::vec3(r * std::cos(a), y, r * std::sin(a))));
        }
    vertices.push_back(Apply(m, glm::vec3(0, -halfLength - radius, 0)));

    // Relies on the push order: top pole, rings, bottom pole.
    const int top = base, bottom = static_cast<int>(vertices.size()) - 1;
    // The 1 skips the top pole, and the modulo closes the ring: at(1, 8) is base + 9, the same
    // vertex as at(1, 0).
    auto at = [&](int ring, int j) { return base + 1 + ring * kSegments + (j % kSegments); };
    const int n = static_cast<int>(rings.size());
    for (int j = 0; j < kSegments; ++j) {
        // Rising j runs from +x towards +z, clockwise seen from above, so the top fan takes j + 1
        // before j and the bottom fan the opposite.
        for (int t : {top, at(0, j + 1), at(0, j)}) indices.push_back(t);
        for (int r = 0; r + 1 < n; ++r)
            for (int t : {at(r, j), at(r, j + 1), at(r + 1, j), at(r, j + 1), at(r + 1, j + 1), at(r + 1, j)})
                indices.push_back(t);
        for (int t : {bottom, at(n - 1, j), at(n - 1, j + 1)}) indices.push_back(t);
    }
}

}  // namespace holdout::physics_detail
