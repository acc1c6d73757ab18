// World-space text ("+3", "3 / 20", prices) in the node's local x-y plane, read from the node's -z
// side (turn the node to the camera's forward to face the camera). Authored:
//   { "type": "TextLabel3D", "text": "+3", "size": 0.5, "color": "#ffffff",
//     "alignment": "center", "anchor": "middle" }
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/Renderable.h"

namespace holdout {

class TextLabel3D : public Renderable {
public:
    static void Describe(Schema<TextLabel3D>& s);
    TextLabel3D() : Renderable(RenderableKind::Text) { castShadows = false; }

    std::string text;
    /// Height of a line in world units, before the node's scale.
    float size = 0.5f;
    glm::vec4 color{1.f};
    /// How lines sit horizontally around the node.
    TextAlignment alignment = TextAlignment::Center;
    /// Where the block sits vertically around the node.
    TextAnchor anchor = TextAnchor::Middle;
    float lineSpacing = 1.f;

    void SetText(std::string t) { text = std::move(t); }
    const std::string& Text() const { return text; }

    /// Glyph quads in the node's local space, laid out again only when the text or its settings change.
    const std::vector<GlyphQuad>& Glyphs() const;
    /// The text block in local space: (left, bottom, width, height).
    glm::vec4 LocalRect() const;
    Bounds WorldBounds() const override;

private:
    void Refresh() const;
    mutable std::vector<GlyphQuad> glyphs_;
    mutable glm::vec4 rect_{0.f};
    mutable std::string laidOut_;
    mutable float laidSize_ = -1.f, laidSpacing_ = -1.f;
    mutable TextAlignment laidAlignment_ = TextAlignment::Center;
    mutable TextAnchor laidAnchor_ = TextAnchor::Middle;
};

}  // namespace holdout
