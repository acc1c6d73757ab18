/*
 * Keeps the list of enabled decal projectors and works out each one's box from its node's pose and
 * its size and clip fields. WorldToProjector maps the box to a normalized space, and WorldBounds
 * inverts that same matrix, so the two cannot disagree.
 */
#include "platform/render/DecalProjector.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Node.h"

namespace holdout {
namespace {
std::vector<DecalProjector*>& List() {
    static std::vector<DecalProjector*> list;
    return list;
}
}  // namespace

void DecalProjector::Describe(Schema<DecalProjector>& s) {
    s.Field("orthographicSize", &DecalProjector::orthographicSize)
        .Field("aspectRatio", &DecalProjector::aspectRatio)
        .Field("nearClipPlane", &DecalProjector::nearClipPlane)
        .Field("farClipPlane", &DecalProjector::farClipPlane)
        .Field("color", &DecalProjector::color)
        .AssetFile("texture", &DecalProjector::texture)
        .Field("material", &DecalProjector::material)
        .Field("ignoreLayers", &DecalProjector::ignoreLayers);
}

void DecalProjector::OnEnable() {
    List().push_back(this);
}
void DecalProjector::OnDisable() {
    std::erase(List(), this);
}
const std::vector<DecalProjector*>& DecalProjector::Live() {
    return List();
}

glm::mat4 DecalProjector::WorldToProjector() const {
    const Node* n = GetNode();
    glm::mat4 toWorld = glm::translate(glm::mat4(1.f), n->Position()) * glm::mat4_cast(n->Rotation());
    // The lower limits keep the scale below finite and the matrix invertible, which WorldBounds
    // relies on.
    float h = std::max(orthographicSize, 1e-4f), w = h * std::max(aspectRatio, 1e-4f);
    float depth = std::max(farClipPlane - nearClipPlane, 1e-4f);
    // Shifts near to 0, then scales. With size 2, aspect 1.5, near 1 and far 5, local (3, -2, 5)
    // becomes (1, -1, 1).
    glm::mat4 norm = glm::scale(glm::mat4(1.f), glm::vec3(1.f / w, 1.f / h, 1.f / depth)) *
                     glm::translate(glm::mat4(1.f), glm::vec3(0.f, 0.f, -nearClipPlane));
    return norm * glm::inverse(toWorld);
}

Bounds DecalProjector::WorldBounds() const {
    glm::mat4 toWorld = glm::inverse(WorldToProjector());
    // This is the normalized box, x and y in -1..1 and z in 0..1. A rotated projector gets a
    // larger world box than its own volume.
    return Bounds(glm::vec3(0.f, 0.f, 0.5f), glm::vec3(2.f, 2.f, 1.f)).Transformed(toWorld);
}

}  // namespace holdout
