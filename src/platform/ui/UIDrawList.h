// What the UI toolkit hands the renderer each frame: textured, coloured triangles, drawn after
// the 3D scene in list order with straight-alpha blending (src alpha, one minus src alpha).
//   Screen commands: positions are screen pixels, y up from the bottom-left, z = 0; no depth test.
//   World commands: positions are world coordinates; draw them with the camera's view-projection,
//   depth test on and depth writes off, so world-space panels hide behind the scene.
// Texture coordinates address ImageData rows as stored: (0, 0) is the left of the first (top)
// row, v grows down the rows. A texture's `version` moves whenever its pixels change.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/ImageData.h"

namespace holdout {

struct UIVertex {
    glm::vec3 position;
    glm::vec2 uv;
    /// RGBA 0..255, straight alpha; multiplies the texture.
    glm::u8vec4 color;
};

enum class UISpace : uint8_t { Screen, World };

struct UIDrawCommand {
    UISpace space = UISpace::Screen;
    /// Never null: untextured shapes use a white image.
    std::shared_ptr<const ImageData> texture;
    /// A range of `indices`, three per triangle.
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UIDrawList {
    /// The pixel size the screen commands were laid out for.
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    /// World commands come first, then screen commands by canvas sort order.
    std::vector<UIDrawCommand> commands;

    /// Empties the lists, keeping their memory.
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace holdout
