/*
 * Reads a sprite quad's settings from data and derives its size and world bounds, the bounds
 * building on DrawSize and the node's transform.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/EnumNames.h"
#include "platform/scene/Node.h"

namespace holdout {
namespace {
constexpr EnumName<SpriteRenderer::DrawMode> kModes[] = {{SpriteRenderer::DrawMode::Simple, "simple"},
                                                         {SpriteRenderer::DrawMode::Sliced, "sliced"}};
}

void SpriteRenderer::Describe(Schema<SpriteRenderer>& s) {
    s.Base<Renderable>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Custom("drawMode", [](SpriteRenderer& r, const Json& v, LoadContext& ctx,
                               const std::string& path) { ReadEnumName(r.drawMode, kModes, v, ctx, path); })
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

glm::vec2 SpriteRenderer::DrawSize() const {
    // Both sides must be positive: a size of (2, 0) is ignored as a whole and the natural size is
    // used.
    if (size.x > 0.f && size.y > 0.f) return size;
    return sprite ? sprite->Size() : glm::vec2(0.f);
}

Bounds SpriteRenderer::WorldBounds() const {
    const Node* n = GetNode();
    if (!n) return Bounds();
    glm::vec2 s = DrawSize();
    // The box has no depth because the quad is flat; the node's matrix then brings in its
    // position, rotation and scale.
    return Bounds(glm::vec3(0.f), glm::vec3(s, 0.f)).Transformed(n->LocalToWorld());
}

}  // namespace holdout
