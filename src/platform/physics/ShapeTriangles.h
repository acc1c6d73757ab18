// Coarse triangle meshes of the primitive shapes, for colliders handing their geometry to the
// navigation builder. Every triangle (a, b, c) faces out: cross(b - a, c - a) points outward.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace holdout::physics_detail {

/// A box of `half` extents around the origin of `frame`.
void AppendBoxTriangles(const glm::mat4& frame, const glm::vec3& half, std::vector<glm::vec3>& vertices,
                        std::vector<int>& indices);
/// A capsule along local axis 0, 1 or 2 whose straight part spans +-halfLength (0: a sphere).
void AppendCapsuleTriangles(const glm::mat4& frame, float radius, float halfLength, int axis,
                            std::vector<glm::vec3>& vertices, std::vector<int>& indices);

}  // namespace holdout::physics_detail
