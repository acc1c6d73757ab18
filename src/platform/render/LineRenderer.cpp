/*
 * Reads an authored polyline and supplies its points and box in world space. WorldPoints is the
 * one place where local points pass through the node's matrix, and WorldBounds builds on it, so
 * both agree on where the line lies. Neither adds a closing point for `loop`; the box needs none,
 * as the closing segment runs between two points it already holds.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/render/EnumNames.h"
#include "platform/scene/Node.h"

namespace holdout {
namespace {
constexpr EnumName<LineRenderer::Alignment> kAlignments[] = {
    {LineRenderer::Alignment::View, "view"}, {LineRenderer::Alignment::TransformZ, "transformZ"}};
constexpr EnumName<LineRenderer::TextureMode> kModes[] = {{LineRenderer::TextureMode::Stretch, "stretch"},
                                                          {LineRenderer::TextureMode::Tile, "tile"}};
}  // namespace

void LineRenderer::Describe(Schema<LineRenderer>& s) {
    s.Base<Renderable>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Custom("width",
                [](LineRenderer& r, const Json& v, LoadContext& ctx, const std::string& path) {
                    // Starts from the present start width, which is what both ends get if Read
                    // leaves w alone. "width" has no field of its own: it sets startWidth and
                    // endWidth together.
                    float w = r.startWidth;
                    FieldCodec<float>::Read(w, v, ctx, path);
                    r.SetWidth(w);
                })
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Custom("color",
                [](LineRenderer& r, const Json& v, LoadContext& ctx, const std::string& path) {
                    glm::vec4 c = r.startColor;
                    FieldCodec<glm::vec4>::Read(c, v, ctx, path);
                    r.SetColor(c);
                })
        .Custom("alignment",
                [](LineRenderer& r, const Json& v, LoadContext& ctx, const std::string& path) {
                    ReadEnumName(r.alignment, kAlignments, v, ctx, path);
                })
        .Custom("textureMode", [](LineRenderer& r, const Json& v, LoadContext& ctx, const std::string& path) {
            ReadEnumName(r.textureMode, kModes, v, ctx, path);
        });
}

// Never grows the line; SetPositionCount has to make room first.
void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index >= 0 && static_cast<size_t>(index) < positions.size())
        positions[static_cast<size_t>(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < positions.size())
        return positions[static_cast<size_t>(index)];
    return glm::vec3(0.f);
}

void LineRenderer::WorldPoints(std::vector<glm::vec3>& out) const {
    out.clear();
    // Without a node there is no matrix to apply, so local points are passed on unchanged.
    if (useWorldSpace || !GetNode()) {
        out.insert(out.end(), positions.begin(), positions.end());
        return;
    }
    const glm::mat4& m = GetNode()->LocalToWorld();
    for (const auto& p : positions) out.push_back(glm::vec3(m * glm::vec4(p, 1.f)));
}

Bounds LineRenderer::WorldBounds() const {
    std::vector<glm::vec3> pts;
    WorldPoints(pts);
    if (pts.empty()) return Bounds(GetNode() ? GetNode()->Position() : glm::vec3(0.f), glm::vec3(0.f));
    // Starting at the first point rather than the origin keeps a distant line's box from
    // stretching back to zero.
    Bounds b(pts[0], glm::vec3(0.f));
    for (const auto& p : pts) b.Encapsulate(p);
    float w = std::max(startWidth, endWidth) * 0.5f;
    // The ribbon may turn any way, so half the wider end is added on every axis: widths 0.1 and
    // 0.4 add 0.2.
    b.extents += glm::vec3(w);
    return b;
}

}  // namespace holdout
