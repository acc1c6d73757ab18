// Draws a sprite as a quad in the node's local x-y plane, centred on the node and seen from its
// -z side (as a camera-facing billboard turned to the camera's forward shows it). Authored:
//   { "type": "SpriteRenderer", "sprite": { "asset": "ui/icons/wood" }, "color": [1, 1, 1, 1],
//     "size": [0.6, 0.6], "drawMode": "simple" | "sliced" }
#pragma once

#include <glm/glm.hpp>

#include "platform/render/Renderable.h"
#include "platform/render/Sprite.h"

namespace holdout {

class SpriteRenderer : public Renderable {
public:
    enum class DrawMode : uint8_t { Simple, Sliced };

    static void Describe(Schema<SpriteRenderer>& s);
    SpriteRenderer() : Renderable(RenderableKind::Sprite) { castShadows = false; }

    /// Null draws nothing.
    Sprite* sprite = nullptr;
    glm::vec4 color{1.f};
    /// World units; zero picks the sprite's natural size.
    glm::vec2 size{0.f};
    /// Sliced keeps the sprite's border unstretched at any size.
    DrawMode drawMode = DrawMode::Simple;
    bool flipX = false;
    bool flipY = false;

    /// The size the quad is drawn at, before the node's scale.
    glm::vec2 DrawSize() const;
    Bounds WorldBounds() const override;
};

}  // namespace holdout
