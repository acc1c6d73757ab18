// Draws a polyline as a ribbon of the given width that turns to face the camera (or lies across the
// node's z axis). Colours and widths run from the first point to the last; "_MainTex" of the
// material (a scrolling arrow, say) runs along the line. Authored:
//   { "type": "LineRenderer", "positions": [[0, 0.1, 0], [0, 0.1, 5]], "width": 0.4,
//     "color": "#ffffffcc", "material": { "asset": "materials/ArrowLine" }, "textureMode": "tile" }
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Renderable.h"

namespace holdout {

class LineRenderer : public Renderable {
public:
    enum class Alignment : uint8_t { View, TransformZ };
    enum class TextureMode : uint8_t { Stretch, Tile };

    static void Describe(Schema<LineRenderer>& s);
    LineRenderer() : Renderable(RenderableKind::Line) { castShadows = false; }

    /// World points when useWorldSpace, else points in the node's local space.
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.f};
    glm::vec4 endColor{1.f};
    Alignment alignment = Alignment::View;
    /// Stretch maps the texture once over the whole line; Tile repeats it every `width` units.
    TextureMode textureMode = TextureMode::Stretch;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<size_t>(count) : 0); }
    /// Out-of-range indices are ignored (read as zero).
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<glm::vec3>& points) { positions = points; }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(const glm::vec4& c) { startColor = endColor = c; }

    /// The points in world space.
    void WorldPoints(std::vector<glm::vec3>& out) const;
    Bounds WorldBounds() const override;
};

}  // namespace holdout
