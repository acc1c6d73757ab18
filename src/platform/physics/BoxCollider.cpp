/*
 * Turns the authored edge lengths into half extents, once as a Bullet box for the simulation and
 * once as world-space triangles, dropping the sign of size in both.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/authoring/Schema.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/ShapeTriangles.h"

namespace holdout {

void BoxCollider::Describe(Schema<BoxCollider>& s) {
    s.Base<Collider>().Field("size", &BoxCollider::size);
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) const {
    // Size (2, 1, 4) at scale 1 gives half extents (1, 0.5, 2). The lower bound keeps a zero edge
    // from producing a flat box.
    glm::vec3 half = glm::max(glm::abs(size) * scale * 0.5f, glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(physics_detail::ToBt(half));
    // Bullet keeps its margin inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

void BoxCollider::AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    physics_detail::AppendBoxTriangles(ShapeFrame(), glm::abs(size) * PositiveScale() * 0.5f, vertices,
                                       indices);
}

}  // namespace holdout
